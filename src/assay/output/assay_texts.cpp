#include "assay/output/assay_texts.h"

#include <cmath>

namespace assay {

QString ShortNumber(double value) { return QString::number(value, 'g', 6); }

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
    case IntervalAbsence::OutsideStandards:
      return QStringLiteral("outside the standards' range");
    case IntervalAbsence::NoWeight:
      return QStringLiteral("no weight at the mean response");
    case IntervalAbsence::FlatCurve:
      return QStringLiteral("the curve is flat there");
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
