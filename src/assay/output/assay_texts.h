// The words of the assay results in the command line's language (English): outcomes, flags and
// the reasons for an absent number. The structures carry the enumerations, so a window may word
// them its own way.
#pragma once

#include <QString>

#include "assay/assay_result.h"

namespace assay {

// Six significant digits, the shortest form: 0.5, 1000, 1.23457e+06.
QString ShortNumber(double value);

// "pass", "relative error 31.2 % exceeds 25 %", "no solution", "ambiguous", "anchor (not judged)".
QString LevelOutcomeText(const StandardLevel& level);
// "no solution", "ambiguous" for those statuses; empty for a solution.
QString SolutionStatusText(SolutionStatus status);
// "below-lloq", "above-uloq", "no-solution", "ambiguous", "high-cv".
QString SampleFlagName(SampleFlag flag);
// Why a sample has no interval, e.g. "outside the standards' range".
QString IntervalAbsenceText(IntervalAbsence absence);
// Why the parameters have no standard errors, e.g. "fewer points than parameters + 1".
QString StatisticsAbsenceText(StatisticsAbsence absence);

}  // namespace assay
