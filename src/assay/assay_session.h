// What the results window shows and keeps between fits: the state of the last Regress that
// fitted a curve (a copy, so that later edits of the main window's inputs cannot change what the
// result belongs to), the acceptance limits, the samples' wells, and the result of
// assay::Evaluate over them, evaluated again only when one of them changes.
#pragma once

#include <optional>
#include <vector>

#include "app/core/app_state.h"
#include "assay/assay_result.h"
#include "assay/assay_settings.h"

namespace assay {

class AssaySession {
 public:
  // After a Regress that fitted a curve (ViewMode 1).
  void SetFit(const core::AppState& fitted);
  bool HasFit() const { return m_fitted.has_value(); }
  // The fitted state; only with HasFit().
  const core::AppState& Fit() const { return *m_fitted; }

  const AssaySettings& Limits() const { return m_limits; }
  void SetLimits(const AssaySettings& limits);

  const std::vector<SampleInput>& Wells() const { return m_wells; }
  void SetWells(const std::vector<SampleInput>& wells);

  // Evaluate over the fit, the limits and the wells; only with HasFit().
  const AssayResult& Result();

 private:
  std::optional<core::AppState> m_fitted;
  AssaySettings m_limits;
  std::vector<SampleInput> m_wells;
  std::optional<AssayResult> m_result;  // empty when something changed since
};

}  // namespace assay
