#include "assay/output/assay_json.h"

#include "assay/output/assay_texts.h"

namespace assay {

namespace {

void Range(JsonWriter& json, const std::optional<Interval>& interval) {
  if (!interval) {
    json.Null();
    return;
  }
  json.Numbers(std::vector<double>{interval->Low, interval->High});
}

void Standard(JsonWriter& json, const StandardLevel& level) {
  const bool anchor = level.Outcome == LevelOutcome::Anchor;
  const bool passed = level.Outcome == LevelOutcome::Passed;
  const Solution& back = level.BackCalculation;
  json.StartObject();
  json.Key("x").Number(level.X);
  json.Key("rows").StartArray();
  for (int row : level.Rows) json.Int(row);
  json.EndArray();
  json.Key("responses").Numbers(level.Responses);
  json.Key("meanResponse").Number(level.MeanResponse);
  json.Key("cv").Number(level.Cv);
  json.Key("backCalculated")
      .Number(back.Status == SolutionStatus::Solved ? std::optional(back.Concentration)
                                                    : std::nullopt);
  json.Key("replicateBackCalculated").Numbers(level.ReplicateBackCalculated);
  json.Key("recovery").Number(level.Recovery);
  json.Key("relativeError").Number(level.RelativeError);
  json.Key("anchor").Bool(anchor);
  json.Key("pass");
  if (anchor) {
    json.Null();
  } else {
    json.Bool(passed);
  }
  json.Key("reason").OptionalString(passed ? std::nullopt : std::optional(LevelOutcomeText(level)));
  json.EndObject();
}

void Verdict(JsonWriter& json, const Acceptance& verdict) {
  json.StartObject();
  json.Key("accepted").Bool(verdict.Accepted);
  json.Key("levels").Int(verdict.Levels);
  json.Key("levelsPassed").Int(verdict.LevelsPassed);
  json.Key("lloq").Number(verdict.Lloq);
  json.Key("uloq").Number(verdict.Uloq);
  json.Key("reasons").Strings(verdict.Reasons);
  json.EndObject();
}

QStringList FlagNames(const std::vector<SampleFlag>& flags) {
  QStringList names;
  for (SampleFlag flag : flags) names << SampleFlagName(flag);
  return names;
}

std::optional<QString> Absent(const QString& text) {
  return text.isEmpty() ? std::nullopt : std::optional(text);
}

void Calibration(JsonWriter& json, const std::optional<CalibrationInterval>& interval) {
  if (!interval) {
    json.Null();
    return;
  }
  json.Numbers(std::vector<std::optional<double>>{interval->Low, interval->High});
}

void Sample(JsonWriter& json, const SampleResult& sample) {
  json.StartObject();
  json.Key("name").String(sample.Name);
  json.Key("responses").Numbers(sample.Responses);
  json.Key("unread").Strings(sample.Unread);
  json.Key("meanResponse").Number(sample.MeanResponse);
  json.Key("sd").Number(sample.Sd);
  json.Key("cv").Number(sample.Cv);
  json.Key("dilution").Number(sample.Dilution);
  json.Key("concentration").Number(sample.Concentration);
  json.Key("reported").Number(sample.Reported);
  json.Key("reportedText").OptionalString(Absent(SampleReportedText(sample, ExactNumber)));
  Calibration(json.Key("ci"), sample.Confidence);
  json.Key("ciReason").OptionalString(Absent(IntervalNote(sample)));
  json.Key("detail").OptionalString(Absent(SampleDetail(sample)));
  json.Key("flags").Strings(FlagNames(sample.Flags));
  json.EndObject();
}

void Series(JsonWriter& json, const DilutionSeries& series) {
  json.StartObject();
  json.Key("name").String(series.Name);
  json.Key("reported").Number(series.Reported);
  json.Key("reportedText").OptionalString(Absent(SeriesReportedText(series, ExactNumber)));
  json.Key("dilutionsUsed").Numbers(series.DilutionsUsed);
  json.Key("flags").Strings(FlagNames(series.Flags));
  json.EndObject();
}

void Comparison(JsonWriter& json, const std::optional<ModelComparison>& comparison) {
  if (!comparison) {
    json.Null();
    return;
  }
  json.StartObject();
  json.Key("f").Number(comparison->F);
  json.Key("p").Number(comparison->P);
  json.Key("deltaAicc").Number(comparison->DeltaAicc);
  json.Key("probabilityFivePl").Number(comparison->ProbabilityFivePl);
  json.Key("preferred")
      .String(comparison->FivePlPreferred ? QStringLiteral("5pl") : QStringLiteral("4pl"));
  json.EndObject();
}

template <typename T, typename F>
void ArrayOf(JsonWriter& json, const std::vector<T>& items, const F& write) {
  json.StartArray();
  for (const T& item : items) write(json, item);
  json.EndArray();
}

}  // namespace

void WriteAssayJson(JsonWriter& json, const AssayResult& result) {
  const FitStatistics& fit = result.Fit;
  QStringList names;
  std::vector<std::optional<double>> errors;
  for (const ParameterEstimate& p : fit.Parameters) {
    names << p.Name;
    errors.push_back(p.StandardError);
  }
  json.Key("weighting").String(core::WeightingName(result.Weighting));
  json.Key("parameterNames").Strings(names);
  json.Key("standardErrors").Numbers(errors);
  json.Key("confidenceIntervals").StartArray();
  for (const ParameterEstimate& p : fit.Parameters) Range(json, p.Confidence);
  json.EndArray();
  json.Key("residualStandardError").Number(fit.ResidualStandardError);
  json.Key("weightedResidualSumOfSquares").Number(fit.WeightedRss);
  json.Key("degreesOfFreedom").OptionalInt(fit.DegreesOfFreedom);
  Comparison(json.Key("modelComparison"), result.Comparison);
  ArrayOf(json.Key("standards"), result.Standards, Standard);
  Verdict(json.Key("acceptance"), result.Verdict);
  ArrayOf(json.Key("samples"), result.Samples, Sample);
  ArrayOf(json.Key("series"), result.Series, Series);
}

}  // namespace assay
