// The limits by which back-calculated standards and replicate wells are judged. Plain values
// with the usual bioanalytical defaults; the window and the command line copy and edit them.
#pragma once

namespace assay {

struct AssaySettings {
  double ReLimit = 20;       // % : a level passes when |relative error| <= this
  double ReLimitEdge = 25;   // % : the same at the lowest and the highest non-zero level
  double PassFraction = 75;  // % : at least this share of the non-zero levels must pass
  int MinLevels = 6;         // and at least this many levels must pass
  double CvLimit = 20;       // % : replicate wells of a sample above this CV are flagged high-cv

  friend bool operator==(const AssaySettings&, const AssaySettings&) = default;
};

// The confidence level of every interval: 95 %, t(0.975, N - p).
inline constexpr double kConfidenceQuantile = 0.975;

}  // namespace assay
