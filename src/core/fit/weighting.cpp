#include "core/fit/weighting.h"

#include <cmath>

#include "core/fault_flags_keeper.h"

namespace core {

namespace {

struct WeightingTexts {
  Weighting weighting;
  const char* name;
  const char* caption;
};

constexpr WeightingTexts kTexts[] = {
    {Weighting::None, "none", "无"},        {Weighting::InverseY, "1/y", "1/Y"},
    {Weighting::InverseY2, "1/y2", "1/Y²"}, {Weighting::InverseX, "1/x", "1/X"},
    {Weighting::InverseX2, "1/x2", "1/X²"},
};

const WeightingTexts& TextsOf(Weighting weighting) {
  for (const WeightingTexts& texts : kTexts) {
    if (texts.weighting == weighting) return texts;
  }
  return kTexts[0];
}

}  // namespace

std::optional<double> PointWeight(Weighting weighting, double x, double y) {
  if (weighting == Weighting::None) return 1.0;
  FaultFlagsKeeper keeper;
  return PointWeightInKeeper(weighting, x, y);
}

std::optional<double> PointWeightInKeeper(Weighting weighting, double x, double y) {
  if (weighting == Weighting::None) return 1.0;
  const double divisor = WeightsFromX(weighting) ? x : y;
  if (!(divisor > 0)) return std::nullopt;  // also a NaN
  // A divisor so small that its reciprocal (or square) overflows or vanishes gives no weight.
  const bool squared = weighting == Weighting::InverseY2 || weighting == Weighting::InverseX2;
  const double w = squared ? 1.0 / (divisor * divisor) : 1.0 / divisor;
  if (!std::isfinite(w) || !(w > 0)) return std::nullopt;
  return w;
}

bool WeightsFromX(Weighting weighting) {
  return weighting == Weighting::InverseX || weighting == Weighting::InverseX2;
}

QString WeightingName(Weighting weighting) { return QLatin1String(TextsOf(weighting).name); }

std::optional<Weighting> WeightingFromName(const QString& name) {
  for (const WeightingTexts& texts : kTexts) {
    if (name.compare(QLatin1String(texts.name), Qt::CaseInsensitive) == 0) return texts.weighting;
  }
  return std::nullopt;
}

QString WeightingCaption(Weighting weighting) {
  return QString::fromUtf8(TextsOf(weighting).caption);
}

}  // namespace core
