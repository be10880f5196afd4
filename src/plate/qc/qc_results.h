// Quality controls: samples of known (nominal) concentration run on the plate beside the
// unknowns. Each QC is read off the curve like any sample (its replicate wells averaged, times
// its dilution); its recovery is 100 * measured / nominal and it passes within the recovery
// limit. The run rule: at least two thirds of all QCs pass, and at least half of the QCs at
// each level (QCs of equal nominal concentration).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "assay/assay_result.h"

namespace plate {

struct QcSettings {
  double RecoveryLimit = 20;  // % : a QC passes when |recovery - 100| <= this
};

struct QcResult {
  QString Name;
  double Nominal = 0;
  std::optional<double> Measured;  // the sample's reported concentration (times its dilution)
  std::optional<double> Recovery;  // % : 100 * Measured / Nominal
  bool Passed = false;             // a QC without a measured concentration fails
};

struct QcLevel {
  double Nominal = 0;
  int Count = 0;
  int Passed = 0;
  bool Enough = false;  // 2 * Passed >= Count
};

struct QcVerdict {
  std::vector<QcResult> Qcs;    // in the order of the samples
  std::vector<QcLevel> Levels;  // ascending by nominal concentration
  int Count = 0;
  int Passed = 0;
  bool EnoughOverall = false;  // 3 * Passed >= 2 * Count
  bool Accepted = false;       // EnoughOverall and every level Enough
  QStringList Reasons;         // why the run fails its QCs, one sentence each (QcReasons)
};

// The QCs among the evaluated samples: those named in nominals. Without any, no verdict.
std::optional<QcVerdict> JudgeQcs(const std::vector<assay::SampleResult>& samples,
                                  const std::map<QString, double>& nominals,
                                  const QcSettings& settings);

// The wording of the run rule's reasons, so that each language words the same tests.
struct QcReasonWords {
  std::function<QString(int passed, int count)> TooFew;        // fewer than two thirds pass
  std::function<QString(const QcLevel& level)> TooFewAtLevel;  // fewer than half at a level
};

// Why the run fails its QCs, one sentence each, in the order of the rule's tests: the overall
// share, then each level ascending; empty when the run passes.
QStringList QcReasons(const QcVerdict& verdict, const QcReasonWords& words);

}  // namespace plate
