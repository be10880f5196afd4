#include "assay/assay_limits.h"

#include <cmath>

#include "assay/output/assay_texts.h"

namespace assay {

LimitRange RangeOf(AssayLimit limit) {
  switch (limit) {
    case AssayLimit::PassFraction:
      return {0, 100, false};
    case AssayLimit::MinLevels:
      return {1, 127, true};
    case AssayLimit::ReLimit:
    case AssayLimit::ReLimitEdge:
    case AssayLimit::CvLimit:
      break;
  }
  return {0.1, 1000, false};
}

bool InRange(AssayLimit limit, double value) {
  const LimitRange range = RangeOf(limit);
  return std::isfinite(value) && value >= range.Low && value <= range.High &&
         (!range.Whole || value == std::floor(value));
}

double LimitValue(const AssaySettings& settings, AssayLimit limit) {
  switch (limit) {
    case AssayLimit::ReLimit:
      return settings.ReLimit;
    case AssayLimit::ReLimitEdge:
      return settings.ReLimitEdge;
    case AssayLimit::PassFraction:
      return settings.PassFraction;
    case AssayLimit::MinLevels:
      return settings.MinLevels;
    case AssayLimit::CvLimit:
      break;
  }
  return settings.CvLimit;
}

void SetLimit(AssaySettings& settings, AssayLimit limit, double value) {
  switch (limit) {
    case AssayLimit::ReLimit:
      settings.ReLimit = value;
      return;
    case AssayLimit::ReLimitEdge:
      settings.ReLimitEdge = value;
      return;
    case AssayLimit::PassFraction:
      settings.PassFraction = value;
      return;
    case AssayLimit::MinLevels:
      settings.MinLevels = static_cast<int>(value);
      return;
    case AssayLimit::CvLimit:
      settings.CvLimit = value;
      return;
  }
}

QString RangeWords(AssayLimit limit) {
  const LimitRange range = RangeOf(limit);
  return (range.Whole ? QStringLiteral("a whole number from %1 to %2")
                      : QStringLiteral("a percentage from %1 to %2"))
      .arg(ShortNumber(range.Low), ShortNumber(range.High));
}

}  // namespace assay
