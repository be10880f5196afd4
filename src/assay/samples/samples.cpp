#include "assay/samples/samples.h"

#include <QHash>
#include <algorithm>
#include <cmath>

#include "assay/replicate_statistics.h"
#include "assay/samples/concentration_interval.h"
#include "assay/samples/concentration_solution.h"
#include "assay/samples/dilution_series.h"
#include "assay/samples/range_side.h"
#include "assay/samples/reader_texts.h"
#include "core/fault_flags_keeper.h"
#include "core/table/data_preparation.h"

namespace assay {

namespace {

// One result per name and dilution, in the order of the first well: a hash of the names, the
// results of a name chained by their index, and the wells counted before they are placed, so
// that each result's responses take one allocation.
std::vector<SampleResult> GroupWells(const std::vector<SampleInput>& wells) {
  std::vector<SampleResult> samples;
  std::vector<std::size_t> nextOfName;  // the next result of the same name; npos after the last
  std::vector<std::size_t> sampleOf(wells.size());
  std::vector<std::size_t> responses;
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  QHash<QString, std::size_t> firstOfName;
  firstOfName.reserve(static_cast<qsizetype>(wells.size()));
  for (std::size_t w = 0; w < wells.size(); ++w) {
    const SampleInput& well = wells[w];
    auto first = firstOfName.constFind(well.Name);
    std::size_t i = first == firstOfName.cend() ? kNone : *first;
    std::size_t last = kNone;
    for (; i != kNone && samples[i].Dilution != well.Dilution; i = nextOfName[i]) last = i;
    if (i == kNone) {
      i = samples.size();
      samples.push_back({});
      samples.back().Name = well.Name;
      samples.back().Dilution = well.Dilution;
      nextOfName.push_back(kNone);
      responses.push_back(0);
      if (last == kNone) {
        firstOfName.insert(well.Name, i);
      } else {
        nextOfName[last] = i;
      }
    }
    sampleOf[w] = i;
    if (well.Unread.isEmpty()) ++responses[i];
  }
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i].Responses.reserve(responses[i]);
  for (std::size_t w = 0; w < wells.size(); ++w) {
    SampleResult& sample = samples[sampleOf[w]];
    if (wells[w].Unread.isEmpty()) {
      sample.Responses.push_back(wells[w].Response);
    } else {
      sample.Unread << wells[w].Unread;
    }
  }
  return samples;
}

bool Saturated(const SampleResult& sample) {
  return std::any_of(sample.Unread.begin(), sample.Unread.end(), [](const QString& text) {
    return ClassifyReaderText(text) == ReaderText::Overflow;
  });
}

void Summarise(SampleResult& sample, double background) {
  if (sample.Responses.empty()) return;
  std::vector<double> corrected;
  corrected.reserve(sample.Responses.size());
  for (double response : sample.Responses) corrected.push_back(response - background);
  const ReplicateSummary summary = SummariseReplicates(corrected);
  sample.MeanResponse = SummariseReplicates(sample.Responses).Mean;
  sample.Sd = summary.Sd;
  sample.Cv = summary.Cv;
}

// Which side of LLOQ–ULOQ the sample lies on, when it lies beyond one.
RangeSide SideOfRange(const SampleResult& sample,
                      const Acceptance& verdict,
                      const CurveEnds& ends) {
  if (!sample.MeanResponse) return Saturated(sample) ? HighResponseSide(ends) : RangeSide::None;
  if (sample.Concentration) {
    if (verdict.Lloq && *sample.Concentration < *verdict.Lloq) return RangeSide::Low;
    if (verdict.Uloq && *sample.Concentration > *verdict.Uloq) return RangeSide::High;
    return RangeSide::None;
  }
  if (sample.Reading.Status != SolutionStatus::NoSolution) return RangeSide::None;
  return SideOf(*sample.MeanResponse, ends);
}

std::vector<SampleFlag> FlagsOf(const SampleResult& sample,
                                RangeSide side,
                                const Acceptance& verdict,
                                const AssaySettings& settings) {
  std::vector<SampleFlag> flags;
  if (!verdict.Accepted) flags.push_back(SampleFlag::CurveRejected);
  if (side == RangeSide::Low && verdict.Lloq) flags.push_back(SampleFlag::BelowLloq);
  if (side == RangeSide::High && verdict.Uloq) flags.push_back(SampleFlag::AboveUloq);
  if (sample.MeanResponse && sample.Reading.Status == SolutionStatus::NoSolution &&
      !sample.BeyondCurve) {
    flags.push_back(SampleFlag::NoSolution);
  }
  if (sample.Reading.Status == SolutionStatus::Ambiguous) flags.push_back(SampleFlag::Ambiguous);
  if (sample.Cv && *sample.Cv > settings.CvLimit) flags.push_back(SampleFlag::HighCv);
  if (Saturated(sample)) flags.push_back(SampleFlag::Saturated);
  if (!sample.MeanResponse && !Saturated(sample)) flags.push_back(SampleFlag::NoReading);
  return flags;
}

void Report(SampleResult& sample, RangeSide side, const Acceptance& verdict) {
  if (!verdict.Accepted) {
    sample.ReportedAs = ReportedKind::CurveRejected;
  } else if (side == RangeSide::Low && verdict.Lloq) {
    sample.ReportedAs = ReportedKind::BelowLloq;
    sample.ReportedLimit = *verdict.Lloq * sample.Dilution;
  } else if (side == RangeSide::High && verdict.Uloq) {
    sample.ReportedAs = ReportedKind::AboveUloq;
    sample.ReportedLimit = *verdict.Uloq * sample.Dilution;
  } else if (sample.Concentration) {
    sample.ReportedAs = ReportedKind::Number;
    sample.Reported = *sample.Concentration * sample.Dilution;
  }
}

void AddInterval(SampleResult& sample,
                 const FittedCurve& curve,
                 const FitStatistics& stats,
                 const Acceptance& verdict,
                 std::optional<BandRange>& standards) {
  if (sample.ReportedAs != ReportedKind::Number) {
    sample.ConfidenceAbsence = !sample.Concentration ? IntervalAbsence::NoSolution
                               : !verdict.Accepted   ? IntervalAbsence::CurveRejected
                                                     : IntervalAbsence::OutsideLimits;
    return;
  }
  // Formed at the first sample that needs it, and once for all of them.
  if (!standards) standards = BandRangeOf(curve.State());
  const ConcentrationInterval interval = ConcentrationConfidence(
      curve, stats, *standards, sample.Reading, static_cast<int>(sample.Responses.size()));
  sample.ConfidenceAbsence = interval.Absence;
  sample.CurveConfidence = interval.Range;
  if (!interval.Range) return;
  const auto diluted = [&](const std::optional<double>& end) {
    return end ? std::optional(*end * sample.Dilution) : std::nullopt;
  };
  sample.Confidence =
      CalibrationInterval{diluted(interval.Range->Low), diluted(interval.Range->High)};
}

}  // namespace

EvaluatedSamples EvaluateSamples(const FittedCurve& curve,
                                 const FitStatistics& stats,
                                 const Acceptance& verdict,
                                 const AssaySettings& settings,
                                 const std::vector<SampleInput>& wells) {
  core::FaultFlagsKeeper keeper;
  EvaluatedSamples evaluated;
  evaluated.Samples = GroupWells(wells);
  const double background = core::BackgroundValue(curve.State().Inputs);
  const CurveEnds ends = CurveEndResponses(curve);
  std::optional<BandRange> standards;
  for (SampleResult& sample : evaluated.Samples) {
    Summarise(sample, background);
    if (sample.MeanResponse) {
      sample.Reading = SolveConcentration(curve, *sample.MeanResponse);
      if (sample.Reading.Status == SolutionStatus::Solved) {
        sample.Concentration = sample.Reading.Concentration;
      }
    }
    const RangeSide side = SideOfRange(sample, verdict, ends);
    sample.BeyondCurve = sample.MeanResponse &&
                         sample.Reading.Status == SolutionStatus::NoSolution &&
                         side != RangeSide::None;
    sample.Flags = FlagsOf(sample, side, verdict, settings);
    Report(sample, side, verdict);
    AddInterval(sample, curve, stats, verdict, standards);
  }
  evaluated.Series = FormDilutionSeries(evaluated.Samples, verdict, settings);
  return evaluated;
}

}  // namespace assay
