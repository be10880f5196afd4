#include "assay/samples/dilution_series.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace assay {

namespace {

void AddFlag(std::vector<SampleFlag>& flags, SampleFlag flag) {
  if (std::find(flags.begin(), flags.end(), flag) != flags.end()) return;
  flags.insert(std::upper_bound(flags.begin(), flags.end(), flag), flag);
}

// Without a dilution inside the range, what all of them say: below LLOQ (the least diluted
// gives the tightest limit), above ULOQ (the most diluted), or nothing when they disagree.
void ReportOutOfRange(DilutionSeries& series, const std::vector<const SampleResult*>& lines) {
  bool below = false, above = false;
  for (const SampleResult* line : lines) {
    if (line->ReportedAs == ReportedKind::BelowLloq) {
      below = true;
      series.ReportedLimit =
          std::min(series.ReportedLimit.value_or(*line->ReportedLimit), *line->ReportedLimit);
    } else if (line->ReportedAs == ReportedKind::AboveUloq) {
      above = true;
      series.ReportedLimit =
          std::max(series.ReportedLimit.value_or(*line->ReportedLimit), *line->ReportedLimit);
    }
  }
  if (below != above) {
    series.ReportedAs = below ? ReportedKind::BelowLloq : ReportedKind::AboveUloq;
  } else {
    series.ReportedLimit.reset();
  }
}

bool Nonlinear(const std::vector<double>& results, double mean, double limit) {
  if (results.size() < 2) return false;
  return std::any_of(results.begin(), results.end(),
                     [&](double r) { return std::fabs(r - mean) > limit / 100 * std::fabs(mean); });
}

DilutionSeries Judge(const QString& name,
                     const std::vector<const SampleResult*>& lines,
                     const Acceptance& verdict,
                     const AssaySettings& settings) {
  DilutionSeries series;
  series.Name = name;
  std::vector<double> results;
  for (const SampleResult* line : lines) {
    series.Dilutions.push_back(line->Dilution);
    if (line->ReportedAs != ReportedKind::Number) continue;
    series.DilutionsUsed.push_back(line->Dilution);
    results.push_back(*line->Reported);
  }
  std::sort(series.Dilutions.begin(), series.Dilutions.end());
  std::sort(series.DilutionsUsed.begin(), series.DilutionsUsed.end());
  if (!verdict.Accepted) {
    series.ReportedAs = ReportedKind::CurveRejected;
    series.Flags.push_back(SampleFlag::CurveRejected);
    return series;
  }
  if (results.empty()) {
    ReportOutOfRange(series, lines);
    return series;
  }
  double sum = 0;
  for (double r : results) sum += r;
  series.Reported = sum / static_cast<double>(results.size());
  series.ReportedAs = ReportedKind::Number;
  if (Nonlinear(results, *series.Reported, settings.ReLimit)) {
    series.Flags.push_back(SampleFlag::DilutionNonlinear);
  }
  return series;
}

}  // namespace

std::vector<DilutionSeries> FormDilutionSeries(std::vector<SampleResult>& samples,
                                               const Acceptance& verdict,
                                               const AssaySettings& settings) {
  // Most names have one dilution: only those with more get a list of their samples.
  QHash<QString, std::size_t> count;
  count.reserve(static_cast<qsizetype>(samples.size()));
  for (const SampleResult& sample : samples) ++count[sample.Name];
  QHash<QString, std::vector<std::size_t>> byName;
  std::vector<QString> names;  // of the series, in the order of their first sample
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const std::size_t dilutions = count.value(samples[i].Name);
    if (dilutions < 2) continue;
    std::vector<std::size_t>& indices = byName[samples[i].Name];
    if (indices.empty()) {
      names.push_back(samples[i].Name);
      indices.reserve(dilutions);
    }
    indices.push_back(i);
  }
  std::vector<DilutionSeries> series;
  for (const QString& name : names) {
    const std::vector<std::size_t>& indices = byName[name];
    std::vector<const SampleResult*> lines;
    lines.reserve(indices.size());
    for (std::size_t i : indices) lines.push_back(&samples[i]);
    series.push_back(Judge(name, lines, verdict, settings));
    const bool nonlinear =
        !series.back().Flags.empty() && series.back().Flags.back() == SampleFlag::DilutionNonlinear;
    for (std::size_t i : indices) {
      samples[i].Series = static_cast<int>(series.size()) - 1;
      if (nonlinear) AddFlag(samples[i].Flags, SampleFlag::DilutionNonlinear);
    }
  }
  return series;
}

}  // namespace assay
