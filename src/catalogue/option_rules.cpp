#include "catalogue/option_rules.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace catalogue {

double OptionElement(const numeric::TVector& Options, int Index) {
  return Index >= 0 && static_cast<std::size_t>(Index) < Options.size() ? Options[Index] : 0.0;
}

bool FlagOption(const numeric::TVector& Options, int Index) {
  return OptionElement(Options, Index) == 1.0;
}

std::optional<int> IntegerOption(const numeric::TVector& Options, int Index) {
  // nearbyint rounds in the current mode, which the program never changes from to-nearest-even.
  const double rounded = std::nearbyint(OptionElement(Options, Index));
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  // Quiet comparisons: a NaN element raises no invalid-operation flag.
  if (!(std::isgreaterequal(rounded, kLowest) && std::islessequal(rounded, kHighest))) {
    return std::nullopt;
  }
  return static_cast<int>(rounded);
}

}  // namespace catalogue
