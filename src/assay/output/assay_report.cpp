#include "assay/output/assay_report.h"

#include "assay/output/assay_texts.h"
#include "assay/output/text_table.h"
#include "core/files/shown_text.h"
#include "core/fit/curve_codes.h"
#include "core/fit/curve_items.h"

namespace assay {

namespace {

const QString kAbsent = QStringLiteral("------");
const QString kOpenEnd = QStringLiteral("—");

QString Text(const std::optional<double>& value) { return value ? ShortNumber(*value) : kAbsent; }

QString Percent(const std::optional<double>& value) {
  return value ? QString::number(*value, 'f', 1) : kAbsent;
}

QString CurveCaption(const core::AppState& fitted) {
  const int item = fitted.Inputs.CurveItem;
  return item >= 0 && item < core::kCurveItemCount ? core::CurveItems()[item].caption : QString();
}

QString FitSection(const AssayResult& result, const core::AppState& fitted) {
  const FitStatistics& fit = result.Fit;
  const QString weighting = result.Weighting == core::Weighting::None
                                ? QStringLiteral("none")
                                : core::WeightingCaption(result.Weighting);
  QString text = QStringLiteral("Curve: %1\nWeighting: %2\n").arg(CurveCaption(fitted), weighting);
  text += QStringLiteral("Points: %1   Parameters: %2   Degrees of freedom: %3\n")
              .arg(fit.PointCount)
              .arg(fit.ParameterCount)
              .arg(fit.DegreesOfFreedom ? QString::number(*fit.DegreesOfFreedom) : kAbsent);
  text += QStringLiteral("Residual standard error: %1\n").arg(Text(fit.ResidualStandardError));
  if (fit.Absence != StatisticsAbsence::None) {
    text += QStringLiteral("No standard errors: %1\n").arg(StatisticsAbsenceText(fit.Absence));
  }
  if (fit.Parameters.empty()) return text;
  std::vector<QStringList> rows;
  for (const ParameterEstimate& p : fit.Parameters) {
    rows.push_back({p.Name, ShortNumber(p.Value), Text(p.StandardError),
                    p.Confidence ? ShortNumber(p.Confidence->Low) : kAbsent,
                    p.Confidence ? ShortNumber(p.Confidence->High) : kAbsent});
  }
  return text + u'\n' +
         TextTable(
             {QStringLiteral("Parameter"), QStringLiteral("Estimate"), QStringLiteral("Std. error"),
              QStringLiteral("95% CI low"), QStringLiteral("95% CI high")},
             rows, {Align::Left, Align::Right, Align::Right, Align::Right, Align::Right});
}

QString Replicates(const StandardLevel& level) {
  QStringList values;
  for (const std::optional<double>& v : level.ReplicateBackCalculated) values << Text(v);
  return values.join(QStringLiteral(", "));
}

QString StandardsSection(const AssayResult& result, const AssaySettings& settings) {
  std::vector<QStringList> rows;
  for (const StandardLevel& level : result.Standards) {
    const Solution& back = level.BackCalculation;
    rows.push_back(
        {ShortNumber(level.X), QString::number(level.Responses.size()),
         ShortNumber(level.MeanResponse), Percent(level.Cv),
         back.Status == SolutionStatus::Solved ? ShortNumber(back.Concentration) : kAbsent,
         Percent(level.Recovery), Percent(level.RelativeError), LevelOutcomeText(level),
         Replicates(level)});
  }
  return QStringLiteral("Standards (|RE| limit %1 %, %2 % at the lowest and highest level)\n")
             .arg(ShortNumber(settings.ReLimit), ShortNumber(settings.ReLimitEdge)) +
         TextTable({QStringLiteral("Nominal"), QStringLiteral("n"), QStringLiteral("Mean response"),
                    QStringLiteral("CV %"), QStringLiteral("Back-calc."),
                    QStringLiteral("Recovery %"), QStringLiteral("RE %"), QStringLiteral("Result"),
                    QStringLiteral("Replicates back-calc.")},
                   rows,
                   {Align::Right, Align::Right, Align::Right, Align::Right, Align::Right,
                    Align::Right, Align::Right, Align::Left, Align::Left});
}

QString VerdictSection(const Acceptance& verdict) {
  QString text =
      QStringLiteral("Verdict: %1, %2 of %3 levels pass; LLOQ %4, ULOQ %5\n")
          .arg(verdict.Accepted ? QStringLiteral("ACCEPTED") : QStringLiteral("NOT ACCEPTED"))
          .arg(verdict.LevelsPassed)
          .arg(verdict.Levels)
          .arg(Text(verdict.Lloq), Text(verdict.Uloq));
  for (const QString& reason : verdict.Reasons) text += QStringLiteral("  - ") + reason + u'\n';
  return text;
}

// An end of a calibration interval: "—" for an open one.
QString End(const std::optional<CalibrationInterval>& interval,
            std::optional<double> CalibrationInterval::*end) {
  if (!interval) return kAbsent;
  const std::optional<double>& value = (*interval).*end;
  return value ? ShortNumber(*value) : kOpenEnd;
}

QString Flags(const SampleResult& sample) {
  QStringList flags;
  for (SampleFlag flag : sample.Flags) flags << SampleFlagName(flag);
  const QString detail = SampleDetail(sample);
  if (!detail.isEmpty()) flags << u'(' + detail + u')';
  if (sample.Confidence && sample.Confidence->Open()) {
    flags << QStringLiteral("(CI %1)").arg(kOpenIntervalText);
  } else if (!sample.Confidence && sample.ReportedAs == ReportedKind::Number) {
    flags << QStringLiteral("(no CI: %1)").arg(IntervalAbsenceText(sample.ConfidenceAbsence));
  }
  return flags.join(u' ');
}

QString Reported(const QString& text) { return text.isEmpty() ? kAbsent : text; }

QString SamplesSection(const AssayResult& result) {
  std::vector<QStringList> rows;
  for (const SampleResult& s : result.Samples) {
    rows.push_back({core::ShownText(s.Name), QString::number(s.Responses.size()),
                    Text(s.MeanResponse), Percent(s.Cv), Text(s.Concentration),
                    ShortNumber(s.Dilution), Reported(SampleReportedText(s, ShortNumber)),
                    End(s.Confidence, &CalibrationInterval::Low),
                    End(s.Confidence, &CalibrationInterval::High), Flags(s)});
  }
  return QStringLiteral("Samples\n") +
         TextTable(
             {QStringLiteral("Name"), QStringLiteral("n"), QStringLiteral("Mean response"),
              QStringLiteral("CV %"), QStringLiteral("Concentration"), QStringLiteral("Dilution"),
              QStringLiteral("Reported"), QStringLiteral("95% CI low"),
              QStringLiteral("95% CI high"), QStringLiteral("Flags")},
             rows,
             {Align::Left, Align::Right, Align::Right, Align::Right, Align::Right, Align::Right,
              Align::Right, Align::Right, Align::Right, Align::Left});
}

QString Numbers(const std::vector<double>& values) {
  QStringList texts;
  for (double v : values) texts << ShortNumber(v);
  return texts.isEmpty() ? kAbsent : texts.join(QStringLiteral(", "));
}

QString SeriesSection(const AssayResult& result, const AssaySettings& settings) {
  std::vector<QStringList> rows;
  for (const DilutionSeries& series : result.Series) {
    QStringList flags;
    for (SampleFlag flag : series.Flags) flags << SampleFlagName(flag);
    rows.push_back({series.Name, Numbers(series.Dilutions), Numbers(series.DilutionsUsed),
                    Reported(SeriesReportedText(series, ShortNumber)), flags.join(u' ')});
  }
  return QStringLiteral(
             "Dilution series (mean of the dilutions inside LLOQ-ULOQ; nonlinear beyond %1 %)\n")
             .arg(ShortNumber(settings.ReLimit)) +
         TextTable({QStringLiteral("Name"), QStringLiteral("Dilutions"), QStringLiteral("Used"),
                    QStringLiteral("Reported"), QStringLiteral("Flags")},
                   rows, {Align::Left, Align::Left, Align::Left, Align::Right, Align::Left});
}

bool IsLogistic(const core::AppState& fitted) {
  return fitted.CurveCode == core::kFourPlCode || fitted.CurveCode == core::kFivePlCode;
}

QString ComparisonSection(const AssayResult& result) {
  const std::optional<ModelComparison>& c = result.Comparison;
  QString text =
      QStringLiteral("Model comparison, 4PL against 5PL (the same points and weights)\n");
  if (!c) return text + QStringLiteral("  none: one of the two fits is not usable\n");
  text += QStringLiteral("  F = %1 (%2 and %3 degrees of freedom), p = %4\n")
              .arg(ShortNumber(c->F))
              .arg(c->Df4 - c->Df5)
              .arg(c->Df5)
              .arg(ShortNumber(c->P));
  if (c->DeltaAicc) {
    text +=
        QStringLiteral("  AICc 4PL - 5PL = %1, probability that the 5PL is the better model %2 %\n")
            .arg(ShortNumber(*c->DeltaAicc), QString::number(*c->ProbabilityFivePl * 100, 'f', 1));
  }
  return text + QStringLiteral("  Preferred: %1\n")
                    .arg(c->FivePlPreferred ? QStringLiteral("5PL (p < 0.05)")
                                            : QStringLiteral("4PL (the fifth parameter is not "
                                                             "significant at p < 0.05)"));
}

}  // namespace

QString AssayReport(const AssayResult& result,
                    const core::AppState& fitted,
                    const AssaySettings& settings) {
  QString text = QStringLiteral("Assay summary\n\n") + FitSection(result, fitted) + u'\n';
  if (IsLogistic(fitted)) text += ComparisonSection(result) + u'\n';
  text += StandardsSection(result, settings) + u'\n' + VerdictSection(result.Verdict);
  if (!result.Samples.empty()) text += u'\n' + SamplesSection(result);
  if (!result.Series.empty()) text += u'\n' + SeriesSection(result, settings);
  return text;
}

}  // namespace assay
