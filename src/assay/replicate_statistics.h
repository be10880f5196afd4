// Mean, SD and CV of replicate wells.
#pragma once

#include <optional>
#include <vector>

namespace assay {

struct ReplicateSummary {
  double Mean = 0;
  std::optional<double> Sd;  // sqrt(sum (v - mean)^2 / (n - 1)), with n >= 2
  std::optional<double> Cv;  // % : Sd / |mean| * 100; none for a mean of 0
};

// values must not be empty.
ReplicateSummary SummariseReplicates(const std::vector<double>& values);

}  // namespace assay
