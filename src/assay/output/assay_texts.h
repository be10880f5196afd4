// The words of the assay results in the command line's language (English): outcomes, flags and
// the reasons for an absent number. The structures carry the enumerations, so a window may word
// them its own way.
#pragma once

#include <QString>
#include <functional>

#include "assay/assay_result.h"

namespace assay {

// Six significant digits, the shortest form: 0.5, 1000, 1.23457e+06.
QString ShortNumber(double value);

// The shortest text that reads back as the same double: the CSV's and the JSON's numbers.
QString ExactNumber(double value);
// The same characters written into `text` (for a writer that wants bytes); their count.
inline constexpr int kExactNumberSize = 32;
int WriteExactNumber(double value, char (&text)[kExactNumberSize]);

inline const QString kCurveRejectedText = QStringLiteral("curve rejected");
inline const QString kOpenIntervalText = QStringLiteral("open: beyond the standards");
inline const QString kBeyondCurveText = QStringLiteral("beyond the curve's plateau");

// What a reported column says: the number, "<7.8125" or ">10000" (the limit times the dilution),
// `rejected` for a rejected curve, nothing when there is none; numbers by `number`.
QString ReportedText(ReportedKind kind,
                     const std::optional<double>& value,
                     const std::optional<double>& limit,
                     const std::function<QString(double)>& number,
                     const QString& rejected);
// ReportedText of a sample's and of a series' reported value, in English.
QString SampleReportedText(const SampleResult& sample, QString (*number)(double));
QString SeriesReportedText(const DilutionSeries& series, QString (*number)(double));
// What a sample's flags do not say: "beyond the curve's plateau", "unread: OVRFLW"; or nothing.
QString SampleDetail(const SampleResult& sample);
// Why a sample's interval is absent, or "open: beyond the standards" when an end is open;
// nothing for a closed interval.
QString IntervalNote(const SampleResult& sample);

// "pass", "relative error 31.2 % exceeds 25 %", "no solution", "ambiguous", "anchor (not judged)".
QString LevelOutcomeText(const StandardLevel& level);
// "no solution", "ambiguous" for those statuses; empty for a solution.
QString SolutionStatusText(SolutionStatus status);
// "curve-rejected", "below-lloq", "above-uloq", "no-solution", "ambiguous", "high-cv",
// "saturated", "no-reading", "dilution-nonlinear".
QString SampleFlagName(SampleFlag flag);
// Why a sample has no interval, e.g. "outside LLOQ-ULOQ".
QString IntervalAbsenceText(IntervalAbsence absence);
// Why the parameters have no standard errors, e.g. "fewer points than parameters + 1".
QString StatisticsAbsenceText(StatisticsAbsence absence);

}  // namespace assay
