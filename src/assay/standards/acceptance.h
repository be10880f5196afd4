// The standard curve's acceptance: each non-zero level passes when its relative error is within
// its limit, and the curve is accepted when enough levels pass. LLOQ and ULOQ are the lowest and
// the highest passing levels.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"

namespace assay {

// Writes each level's Limit and Outcome (anchors stay anchors) and judges the curve. The lowest
// and the highest non-zero level take ReLimitEdge, the others ReLimit. Accepted when the fit
// converged, at least one level and at least MinLevels levels pass, and at least PassFraction %
// of the non-zero levels.
// fitResult is the fit's result code (below -1: not converged).
Acceptance JudgeStandards(std::vector<StandardLevel>& levels,
                          const AssaySettings& settings,
                          int fitResult);

// The wording of the reasons why a curve is not accepted: the verdict's own is English
// (Acceptance::Reasons), the results window's Chinese.
struct ReasonWords {
  std::function<QString(int fitResult)> NotConverged;
  std::function<QString()> NoLevels;
  std::function<QString(const StandardLevel& level)> LevelFailed;
  std::function<QString(int passed, int required)> TooFewLevels;
  std::function<QString(int passed, int levels, double percent, double required)> TooSmallShare;
};

// Why the curve is not accepted, one sentence each in the order the tests run: the fit's
// convergence, judged levels at all, each failed level, their number, their share.
QStringList ReasonsNotAccepted(const Acceptance& verdict,
                               const std::vector<StandardLevel>& levels,
                               const AssaySettings& settings,
                               int fitResult,
                               const ReasonWords& words);

}  // namespace assay
