// What the results window shows and keeps between fits: the state of the last Regress that
// fitted a curve (a copy, so that later edits of the main window's inputs cannot change what the
// result belongs to), the acceptance limits, the samples' wells, and the result of
// assay::Evaluate over them, evaluated again only when one of them changes (the 4PL against the
// 5PL, which fits the other curve, only when the fit changes); and the nominal
// concentrations of the QCs among the wells (a plate import brings them), by which the QCs'
// recovery and the run rule are judged; the unit of the concentrations, and the plate an import
// brought.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "core/app_state.h"
#include "plate/qc/qc_results.h"
#include "workbench/plate/plate_record.h"

namespace workbench {

class AssaySession {
 public:
  // After a Regress whose outcome was RegressOutcome::Fitted.
  void SetFit(const core::AppState& fitted);
  bool HasFit() const { return m_fitted.has_value(); }
  // No fit any more: the wells and the standards no longer belong together (a plate imported
  // into the main window's table, not fitted yet).
  void ClearFit();
  // The fitted state; only with HasFit().
  const core::AppState& Fit() const { return *m_fitted; }

  const assay::AssaySettings& Limits() const { return m_limits; }
  void SetLimits(const assay::AssaySettings& limits);

  const std::vector<assay::SampleInput>& Wells() const { return m_wells; }
  void SetWells(const std::vector<assay::SampleInput>& wells);

  const std::map<QString, double>& QcNominals() const { return m_qcNominals; }
  void SetQcNominals(const std::map<QString, double>& nominals) { m_qcNominals = nominals; }

  // The concentrations' unit as the user wrote it ("pg/mL"); empty when none was given.
  const QString& Unit() const { return m_unit; }
  void SetUnit(const QString& unit) { m_unit = unit; }

  // The plate the samples and the standards were imported from; none when they were not.
  const std::optional<PlateRecord>& Plate() const { return m_plate; }
  void SetPlate(const std::optional<PlateRecord>& plate) { m_plate = plate; }

  // Evaluate over the fit, the limits and the wells; only with HasFit().
  const assay::AssayResult& Result() const;
  // The QCs among the result's samples judged (JudgeQcs with the default recovery limit);
  // nothing without a fit or without a QC among the samples.
  std::optional<plate::QcVerdict> Qcs() const;
  static plate::QcSettings QcLimits() { return {}; }

 private:
  std::optional<core::AppState> m_fitted;
  assay::AssaySettings m_limits;
  std::vector<assay::SampleInput> m_wells;
  // The 4PL against the 5PL for the fit (outer empty: not made yet), kept while the fit stays;
  // both are made when first read.
  mutable std::optional<std::optional<assay::ModelComparison>> m_comparison;
  mutable std::optional<assay::AssayResult> m_result;  // empty when something changed since
  std::map<QString, double> m_qcNominals;
  QString m_unit;
  std::optional<PlateRecord> m_plate;
};

}  // namespace workbench
