#include "assay/replicate_statistics.h"

#include <cmath>

namespace assay {

ReplicateSummary SummariseReplicates(const std::vector<double>& values) {
  ReplicateSummary summary;
  const double n = static_cast<double>(values.size());
  double sum = 0;
  for (double v : values) sum += v;
  summary.Mean = sum / n;
  if (values.size() < 2) return summary;
  // Deviations from the mean, not the sums of squares: no cancellation for close replicates.
  double squares = 0;
  for (double v : values) squares += (v - summary.Mean) * (v - summary.Mean);
  const double sd = std::sqrt(squares / (n - 1));
  if (!std::isfinite(sd)) return summary;
  summary.Sd = sd;
  if (summary.Mean != 0) summary.Cv = sd / std::fabs(summary.Mean) * 100;
  return summary;
}

}  // namespace assay
