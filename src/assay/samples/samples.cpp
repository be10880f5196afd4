#include "assay/samples/samples.h"

#include <algorithm>

#include "assay/replicate_statistics.h"
#include "assay/samples/concentration_interval.h"
#include "assay/samples/concentration_solution.h"
#include "core/fault_flags_keeper.h"

namespace assay {

namespace {

std::vector<SampleResult> GroupWells(const std::vector<SampleInput>& wells) {
  std::vector<SampleResult> samples;
  for (const SampleInput& well : wells) {
    auto sample = std::find_if(samples.begin(), samples.end(),
                               [&](const SampleResult& s) { return s.Name == well.Name; });
    if (sample == samples.end()) {
      samples.push_back({});
      sample = samples.end() - 1;
      sample->Name = well.Name;
      sample->Dilution = well.Dilution;
    }
    sample->Responses.push_back(well.Response);
  }
  return samples;
}

std::vector<SampleFlag> FlagsOf(const SampleResult& sample,
                                const Acceptance& verdict,
                                const AssaySettings& settings) {
  std::vector<SampleFlag> flags;
  if (sample.Concentration) {
    if (verdict.Lloq && *sample.Concentration < *verdict.Lloq)
      flags.push_back(SampleFlag::BelowLloq);
    if (verdict.Uloq && *sample.Concentration > *verdict.Uloq)
      flags.push_back(SampleFlag::AboveUloq);
  }
  if (sample.Reading.Status == SolutionStatus::NoSolution) flags.push_back(SampleFlag::NoSolution);
  if (sample.Reading.Status == SolutionStatus::Ambiguous) flags.push_back(SampleFlag::Ambiguous);
  if (sample.Cv && *sample.Cv > settings.CvLimit) flags.push_back(SampleFlag::HighCv);
  return flags;
}

}  // namespace

std::vector<SampleResult> EvaluateSamples(const FittedCurve& curve,
                                          const FitStatistics& stats,
                                          const Acceptance& verdict,
                                          const AssaySettings& settings,
                                          const std::vector<SampleInput>& wells) {
  core::FaultFlagsKeeper keeper;
  std::vector<SampleResult> samples = GroupWells(wells);
  for (SampleResult& sample : samples) {
    const ReplicateSummary summary = SummariseReplicates(sample.Responses);
    sample.MeanResponse = summary.Mean;
    sample.Sd = summary.Sd;
    sample.Cv = summary.Cv;
    sample.Reading = SolveConcentration(curve, sample.MeanResponse);
    if (sample.Reading.Status == SolutionStatus::Solved) {
      sample.Concentration = sample.Reading.Concentration;
      sample.Reported = *sample.Concentration * sample.Dilution;
    }
    const ConcentrationInterval interval = ConcentrationConfidence(
        curve, stats, sample.Reading, static_cast<int>(sample.Responses.size()));
    sample.ConfidenceAbsence = interval.Absence;
    sample.CurveConfidence = interval.Range;
    if (interval.Range) {
      sample.Confidence =
          Interval{interval.Range->Low * sample.Dilution, interval.Range->High * sample.Dilution};
    }
    sample.Flags = FlagsOf(sample, verdict, settings);
  }
  return samples;
}

}  // namespace assay
