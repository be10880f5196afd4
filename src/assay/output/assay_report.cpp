#include "assay/output/assay_report.h"

#include "assay/output/assay_texts.h"
#include "assay/output/text_table.h"
#include "core/files/shown_text.h"
#include "core/fit/curve_items.h"

namespace assay {

namespace {

const QString kAbsent = QStringLiteral("------");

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

QString Flags(const SampleResult& sample) {
  QStringList flags;
  for (SampleFlag flag : sample.Flags) flags << SampleFlagName(flag);
  if (!sample.Confidence && sample.Reading.Status == SolutionStatus::Solved) {
    flags << QStringLiteral("(no CI: %1)").arg(IntervalAbsenceText(sample.ConfidenceAbsence));
  }
  return flags.join(u' ');
}

QString SamplesSection(const AssayResult& result) {
  std::vector<QStringList> rows;
  for (const SampleResult& s : result.Samples) {
    rows.push_back({core::ShownText(s.Name), QString::number(s.Responses.size()),
                    ShortNumber(s.MeanResponse), Percent(s.Cv), Text(s.Concentration),
                    ShortNumber(s.Dilution), Text(s.Reported),
                    s.Confidence ? ShortNumber(s.Confidence->Low) : kAbsent,
                    s.Confidence ? ShortNumber(s.Confidence->High) : kAbsent, Flags(s)});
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

}  // namespace

QString AssayReport(const AssayResult& result,
                    const core::AppState& fitted,
                    const AssaySettings& settings) {
  QString text = QStringLiteral("Assay summary\n\n") + FitSection(result, fitted) + u'\n' +
                 StandardsSection(result, settings) + u'\n' + VerdictSection(result.Verdict);
  if (!result.Samples.empty()) text += u'\n' + SamplesSection(result);
  return text;
}

}  // namespace assay
