#include "workbench/assay_session.h"

#include "assay/evaluate.h"
#include "assay/model_comparison.h"

namespace workbench {

void AssaySession::SetFit(const core::AppState& fitted) {
  m_fitted = fitted;
  m_comparison.reset();
  m_result.reset();
}

void AssaySession::ClearFit() {
  m_fitted.reset();
  m_comparison.reset();
  m_result.reset();
}

void AssaySession::SetLimits(const assay::AssaySettings& limits) {
  if (limits == m_limits) return;
  m_limits = limits;
  m_result.reset();
}

void AssaySession::SetWells(const std::vector<assay::SampleInput>& wells) {
  m_wells = wells;
  m_result.reset();
}

const assay::AssayResult& AssaySession::Result() const {
  // The other logistic is fitted once per fit, not at every edit of the samples or the limits.
  if (!m_comparison) m_comparison = assay::CompareModels(*m_fitted);
  if (!m_result) m_result = assay::Evaluate(*m_fitted, m_limits, m_wells, *m_comparison);
  return *m_result;
}

std::optional<plate::QcVerdict> AssaySession::Qcs() const {
  if (!HasFit() || m_qcNominals.empty()) return std::nullopt;
  return plate::JudgeQcs(Result().Samples, m_qcNominals, QcLimits());
}

}  // namespace workbench
