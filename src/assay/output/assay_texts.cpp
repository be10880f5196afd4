#include "assay/output/assay_texts.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace assay {

QString ShortNumber(double value) { return QString::number(value, 'g', 6); }

QString ExactNumber(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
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
