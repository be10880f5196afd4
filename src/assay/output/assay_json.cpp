#include "assay/output/assay_json.h"

#include "assay/output/assay_texts.h"
#include "assay/output/json_text.h"

namespace assay {

namespace {

QString Field(const char* key, const QString& value) {
  return JsonString(QLatin1String(key)) + QStringLiteral(": ") + value;
}

QString Numbers(const std::vector<double>& values) {
  QStringList items;
  for (double v : values) items << JsonNumber(v);
  return JsonArray(items);
}

QString Integers(const std::vector<int>& values) {
  QStringList items;
  for (int v : values) items << QString::number(v);
  return JsonArray(items);
}

QString Numbers(const std::vector<std::optional<double>>& values) {
  QStringList items;
  for (const std::optional<double>& v : values) items << JsonNumber(v);
  return JsonArray(items);
}

QString Range(const std::optional<Interval>& interval) {
  if (!interval) return QStringLiteral("null");
  return JsonArray({JsonNumber(interval->Low), JsonNumber(interval->High)});
}

QString OptionalInt(const std::optional<int>& value) {
  return value ? QString::number(*value) : QStringLiteral("null");
}

QString OptionalString(const QString& text) {
  return text.isEmpty() ? QStringLiteral("null") : JsonString(text);
}

QString Standard(const StandardLevel& level) {
  const bool anchor = level.Outcome == LevelOutcome::Anchor;
  const bool passed = level.Outcome == LevelOutcome::Passed;
  const Solution& back = level.BackCalculation;
  return JsonObject({
      {QStringLiteral("x"), JsonNumber(level.X)},
      {QStringLiteral("rows"), Integers(level.Rows)},
      {QStringLiteral("responses"), Numbers(level.Responses)},
      {QStringLiteral("meanResponse"), JsonNumber(level.MeanResponse)},
      {QStringLiteral("cv"), JsonNumber(level.Cv)},
      {QStringLiteral("backCalculated"),
       JsonNumber(back.Status == SolutionStatus::Solved ? std::optional(back.Concentration)
                                                        : std::nullopt)},
      {QStringLiteral("replicateBackCalculated"), Numbers(level.ReplicateBackCalculated)},
      {QStringLiteral("recovery"), JsonNumber(level.Recovery)},
      {QStringLiteral("relativeError"), JsonNumber(level.RelativeError)},
      {QStringLiteral("anchor"), JsonBool(anchor)},
      {QStringLiteral("pass"), anchor ? QStringLiteral("null") : JsonBool(passed)},
      {QStringLiteral("reason"),
       passed ? QStringLiteral("null") : JsonString(LevelOutcomeText(level))},
  });
}

QString Verdict(const Acceptance& verdict) {
  QStringList reasons;
  for (const QString& reason : verdict.Reasons) reasons << JsonString(reason);
  return JsonObject({
      {QStringLiteral("accepted"), JsonBool(verdict.Accepted)},
      {QStringLiteral("levels"), QString::number(verdict.Levels)},
      {QStringLiteral("levelsPassed"), QString::number(verdict.LevelsPassed)},
      {QStringLiteral("lloq"), JsonNumber(verdict.Lloq)},
      {QStringLiteral("uloq"), JsonNumber(verdict.Uloq)},
      {QStringLiteral("reasons"), JsonArray(reasons)},
  });
}

QString Sample(const SampleResult& sample) {
  QStringList flags;
  for (SampleFlag flag : sample.Flags) flags << JsonString(SampleFlagName(flag));
  return JsonObject({
      {QStringLiteral("name"), JsonString(sample.Name)},
      {QStringLiteral("responses"), Numbers(sample.Responses)},
      {QStringLiteral("meanResponse"), JsonNumber(sample.MeanResponse)},
      {QStringLiteral("sd"), JsonNumber(sample.Sd)},
      {QStringLiteral("cv"), JsonNumber(sample.Cv)},
      {QStringLiteral("dilution"), JsonNumber(sample.Dilution)},
      {QStringLiteral("concentration"), JsonNumber(sample.Concentration)},
      {QStringLiteral("reported"), JsonNumber(sample.Reported)},
      {QStringLiteral("ci"), Range(sample.Confidence)},
      {QStringLiteral("ciReason"), OptionalString(IntervalAbsenceText(sample.ConfidenceAbsence))},
      {QStringLiteral("flags"), JsonArray(flags)},
  });
}

template <typename T, typename F>
QString ArrayOf(const std::vector<T>& items, const F& toText) {
  QStringList texts;
  for (const T& item : items) texts << toText(item);
  return JsonArray(texts);
}

}  // namespace

QStringList AssayJsonFields(const AssayResult& result) {
  const FitStatistics& fit = result.Fit;
  QStringList names, errors, intervals;
  for (const ParameterEstimate& p : fit.Parameters) {
    names << JsonString(p.Name);
    errors << JsonNumber(p.StandardError);
    intervals << Range(p.Confidence);
  }
  return {
      Field("weighting", JsonString(core::WeightingName(result.Weighting))),
      Field("parameterNames", JsonArray(names)),
      Field("standardErrors", JsonArray(errors)),
      Field("confidenceIntervals", JsonArray(intervals)),
      Field("residualStandardError", JsonNumber(fit.ResidualStandardError)),
      Field("degreesOfFreedom", OptionalInt(fit.DegreesOfFreedom)),
      Field("standards", ArrayOf(result.Standards, Standard)),
      Field("acceptance", Verdict(result.Verdict)),
      Field("samples", ArrayOf(result.Samples, Sample)),
  };
}

}  // namespace assay
