#include "assay/output/assay_texts.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace assay {

QString ShortNumber(double value) { return QString::number(value, 'g', 6); }

// What QString::number(value, 'g', QLocale::FloatingPointShortest) writes, several times faster
// (a day of plates writes millions): std::to_chars's shortest digits in the shorter of the
// scientific and the fixed form, the fixed one on a tie; a zero without its sign, a NaN as "nan".
int WriteExactNumber(double value, char (&text)[kExactNumberSize]) {
  const auto copied = [&](std::string_view word) {
    return static_cast<int>(std::copy(word.begin(), word.end(), text) - text);
  };
  if (std::isnan(value)) return copied("nan");
  if (value == 0) return copied("0");
  if (std::isinf(value)) return copied(value < 0 ? "-inf" : "inf");
  char scientific[kExactNumberSize];  // [-]d[.ddd]e±XX, at most 24 characters
  const char* end = std::to_chars(std::begin(scientific), std::end(scientific), value,
                                  std::chars_format::scientific)
                        .ptr;
  const char* e = std::find(static_cast<const char*>(scientific), end, 'e');
  int exponent = 0;
  for (const char* d = e + 2; d < end; ++d) exponent = 10 * exponent + (*d - '0');
  if (e[1] == '-') exponent = -exponent;
  const int sign = value < 0 ? 1 : 0;
  // d.ddde±XX or de±XX: the first digit, then those after the point.
  char digits[20];
  digits[0] = scientific[sign];
  const char* rest = scientific + sign + 2;
  const int count = 1 + (rest < e ? static_cast<int>(e - rest) : 0);
  std::copy(rest, std::max(rest, e), digits + 1);
  const int whole = exponent + 1;  // digits before the point in the fixed form, if positive
  const int fixedLength = sign + (whole > 0 ? std::max(count, whole) + (count > whole ? 1 : 0)
                                            : 2 - whole + count);  // 0.000ddd
  const auto scientificLength = static_cast<int>(end - scientific);
  if (scientificLength < fixedLength) return copied({scientific, end});
  char* out = text;  // the fixed form is no longer than the scientific one
  if (sign) *out++ = '-';
  if (whole >= count) {
    out = std::copy_n(digits, count, out);
    out = std::fill_n(out, whole - count, '0');
  } else if (whole > 0) {
    out = std::copy_n(digits, whole, out);
    *out++ = '.';
    out = std::copy_n(digits + whole, count - whole, out);
  } else {
    *out++ = '0';
    *out++ = '.';
    out = std::fill_n(out, -whole, '0');
    out = std::copy_n(digits, count, out);
  }
  return static_cast<int>(out - text);
}

QString ExactNumber(double value) {
  char text[kExactNumberSize];
  return QString::fromLatin1(text, WriteExactNumber(value, text));
}

QString ReportedText(ReportedKind kind,
                     const std::optional<double>& value,
                     const std::optional<double>& limit,
                     const std::function<QString(double)>& number,
                     const QString& rejected) {
  switch (kind) {
    case ReportedKind::Number:
      return value ? number(*value) : QString();
    case ReportedKind::BelowLloq:
      return limit ? u'<' + number(*limit) : QString();
    case ReportedKind::AboveUloq:
      return limit ? u'>' + number(*limit) : QString();
    case ReportedKind::CurveRejected:
      return rejected;
    case ReportedKind::None:
      break;
  }
  return {};
}

QString SampleReportedText(const SampleResult& sample, QString (*number)(double)) {
  return ReportedText(sample.ReportedAs, sample.Reported, sample.ReportedLimit, number,
                      kCurveRejectedText);
}

QString SeriesReportedText(const DilutionSeries& series, QString (*number)(double)) {
  return ReportedText(series.ReportedAs, series.Reported, series.ReportedLimit, number,
                      kCurveRejectedText);
}

QString SampleDetail(const SampleResult& sample) {
  QStringList details;
  if (sample.BeyondCurve) details << kBeyondCurveText;
  if (!sample.Unread.isEmpty()) {
    details << QStringLiteral("unread: ") + sample.Unread.join(QStringLiteral(", "));
  }
  return details.join(QStringLiteral("; "));
}

QString IntervalNote(const SampleResult& sample) {
  if (sample.Confidence && sample.Confidence->Open()) return kOpenIntervalText;
  return IntervalAbsenceText(sample.ConfidenceAbsence);
}

QString LevelOutcomeText(const StandardLevel& level) {
  switch (level.Outcome) {
    case LevelOutcome::Anchor:
      return QStringLiteral("anchor (not judged)");
    case LevelOutcome::Passed:
      return QStringLiteral("pass");
    case LevelOutcome::OutsideLimit:
      return QStringLiteral("relative error %1 % exceeds %2 %")
          .arg(QString::number(level.RelativeError.value_or(NAN), 'f', 1),
               ShortNumber(level.Limit));
    case LevelOutcome::NoSolution:
      return SolutionStatusText(SolutionStatus::NoSolution);
    case LevelOutcome::Ambiguous:
      return SolutionStatusText(SolutionStatus::Ambiguous);
  }
  return {};
}

QString SolutionStatusText(SolutionStatus status) {
  switch (status) {
    case SolutionStatus::NoSolution:
      return QStringLiteral("no solution");
    case SolutionStatus::Ambiguous:
      return QStringLiteral("ambiguous");
    case SolutionStatus::Solved:
      break;
  }
  return {};
}

QString SampleFlagName(SampleFlag flag) {
  switch (flag) {
    case SampleFlag::CurveRejected:
      return QStringLiteral("curve-rejected");
    case SampleFlag::BelowLloq:
      return QStringLiteral("below-lloq");
    case SampleFlag::AboveUloq:
      return QStringLiteral("above-uloq");
    case SampleFlag::NoSolution:
      return QStringLiteral("no-solution");
    case SampleFlag::Ambiguous:
      return QStringLiteral("ambiguous");
    case SampleFlag::HighCv:
      return QStringLiteral("high-cv");
    case SampleFlag::Saturated:
      return QStringLiteral("saturated");
    case SampleFlag::NoReading:
      return QStringLiteral("no-reading");
    case SampleFlag::DilutionNonlinear:
      return QStringLiteral("dilution-nonlinear");
  }
  return {};
}

QString IntervalAbsenceText(IntervalAbsence absence) {
  switch (absence) {
    case IntervalAbsence::None:
      return {};
    case IntervalAbsence::NoParameters:
      return QStringLiteral("the spline has no parameters");
    case IntervalAbsence::NoStatistics:
      return QStringLiteral("no parameter uncertainty");
    case IntervalAbsence::NoSolution:
      return QStringLiteral("no concentration");
    case IntervalAbsence::CurveRejected:
      return QStringLiteral("the curve is not accepted");
    case IntervalAbsence::OutsideLimits:
      return QStringLiteral("outside LLOQ-ULOQ");
    case IntervalAbsence::NoWeight:
      return QStringLiteral("no weight of a new response there");
    case IntervalAbsence::BandFault:
      return QStringLiteral("the prediction band cannot be evaluated there");
    case IntervalAbsence::OutsideTransform:
      return QStringLiteral("beyond the X transform's range");
  }
  return {};
}

QString StatisticsAbsenceText(StatisticsAbsence absence) {
  switch (absence) {
    case StatisticsAbsence::None:
      return {};
    case StatisticsAbsence::NoParameters:
      return QStringLiteral("the spline has no parameters");
    case StatisticsAbsence::TooFewPoints:
      return QStringLiteral("no degrees of freedom (N - p < 1)");
    case StatisticsAbsence::Singular:
      return QStringLiteral("J'WJ is singular at the parameters");
    case StatisticsAbsence::CurveFault:
      return QStringLiteral("the curve cannot be evaluated at a point of the fit");
  }
  return {};
}

}  // namespace assay
