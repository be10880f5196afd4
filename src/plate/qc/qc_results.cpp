#include "plate/qc/qc_results.h"

#include <cmath>

#include "assay/output/assay_texts.h"

namespace plate {

namespace {

QcResult JudgeQc(const assay::SampleResult& sample, double nominal, const QcSettings& settings) {
  QcResult qc;
  qc.Name = sample.Name;
  qc.Nominal = nominal;
  qc.Measured = sample.Reported;
  if (qc.Measured) {
    qc.Recovery = 100 * *qc.Measured / nominal;
    qc.Passed = std::abs(*qc.Recovery - 100) <= settings.RecoveryLimit;
  }
  return qc;
}

std::vector<QcLevel> GroupLevels(const std::vector<QcResult>& qcs) {
  std::map<double, QcLevel> byNominal;
  for (const QcResult& qc : qcs) {
    QcLevel& level = byNominal[qc.Nominal];
    level.Nominal = qc.Nominal;
    ++level.Count;
    level.Passed += qc.Passed ? 1 : 0;
  }
  std::vector<QcLevel> levels;
  for (auto& [nominal, level] : byNominal) {
    level.Enough = 2 * level.Passed >= level.Count;
    levels.push_back(level);
  }
  return levels;
}

}  // namespace

std::optional<QcVerdict> JudgeQcs(const std::vector<assay::SampleResult>& samples,
                                  const std::map<QString, double>& nominals,
                                  const QcSettings& settings) {
  QcVerdict verdict;
  for (const assay::SampleResult& sample : samples) {
    const auto nominal = nominals.find(sample.Name);
    if (nominal == nominals.end()) continue;
    verdict.Qcs.push_back(JudgeQc(sample, nominal->second, settings));
    verdict.Passed += verdict.Qcs.back().Passed ? 1 : 0;
  }
  if (verdict.Qcs.empty()) return std::nullopt;
  verdict.Count = static_cast<int>(verdict.Qcs.size());
  verdict.Levels = GroupLevels(verdict.Qcs);
  verdict.EnoughOverall = 3 * verdict.Passed >= 2 * verdict.Count;
  static const QcReasonWords english{
      [](int passed, int count) {
        return QStringLiteral("%1 of %2 QCs pass; at least two thirds must").arg(passed).arg(count);
      },
      [](const QcLevel& level) {
        return QStringLiteral("%1 of %2 QCs at %3 pass; at least half must")
            .arg(level.Passed)
            .arg(level.Count)
            .arg(assay::ShortNumber(level.Nominal));
      },
  };
  verdict.Reasons = QcReasons(verdict, english);
  verdict.Accepted = verdict.Reasons.isEmpty();
  return verdict;
}

QStringList QcReasons(const QcVerdict& verdict, const QcReasonWords& words) {
  QStringList reasons;
  if (!verdict.EnoughOverall) reasons << words.TooFew(verdict.Passed, verdict.Count);
  for (const QcLevel& level : verdict.Levels) {
    if (!level.Enough) reasons << words.TooFewAtLevel(level);
  }
  return reasons;
}

}  // namespace plate
