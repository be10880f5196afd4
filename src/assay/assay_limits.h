// The one rule for the acceptance limits' values, held alike by the command line's options, the
// settings file's [Assay] section and the results window's boxes: the relative-error and CV limits
// from 0.1 to 1000 %, the pass fraction from 0 to 100 %, and from 1 to 127 levels that must pass
// (no table holds more). A limit of 0 % would pass no level, and 0 levels would accept a curve on
// which none passes.
#pragma once

#include <QString>
#include <array>

#include "assay/assay_settings.h"

namespace assay {

enum class AssayLimit { ReLimit, ReLimitEdge, PassFraction, MinLevels, CvLimit };

inline constexpr std::array<AssayLimit, 5> kAssayLimits = {
    AssayLimit::ReLimit, AssayLimit::ReLimitEdge, AssayLimit::PassFraction, AssayLimit::MinLevels,
    AssayLimit::CvLimit};

struct LimitRange {
  double Low = 0;
  double High = 0;
  bool Whole = false;  // a count: whole numbers only
};

LimitRange RangeOf(AssayLimit limit);

// Whether value may be the limit's: finite, within its range, whole for a count.
bool InRange(AssayLimit limit, double value);

double LimitValue(const AssaySettings& settings, AssayLimit limit);
// Sets the limit to value, which InRange accepts.
void SetLimit(AssaySettings& settings, AssayLimit limit, double value);

// The range in words for a message: "a percentage from 0.1 to 1000", "a whole number from 1 to
// 127".
QString RangeWords(AssayLimit limit);

}  // namespace assay
