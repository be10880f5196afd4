#include "core/fit/fit_weights.h"

#include <cmath>

#include "core/fit/curve_codes.h"
#include "core/fit/logit_log.h"

namespace core {

namespace {

// The logit-log line leaves its zero points out (they only set the response at zero dose), so
// they need no weight.
bool LeftOutOfTheFit(const AppState& state, int k) {
  return state.CurveCode == kLogitLogCode && std::fabs(state.DataX[k]) <= kZeroDose;
}

// The table row of point k; the point's own number when the points did not come from the table.
int PointRow(const AppState& state, int k) {
  const bool fromTable = static_cast<int>(state.EnteredPoints.size()) == state.PointCount;
  return fromTable ? state.EnteredPoints[k - 1].Row : k;
}

}  // namespace

std::optional<QString> FormFitWeights(const AppState& state, TVector& weights) {
  weights.clear();
  const Weighting weighting = state.Inputs.Weight;
  if (weighting == Weighting::None) return std::nullopt;
  if (state.CurveCode == kSplineCode) return SplineWeightingText();
  numeric::NewVector(weights, state.PointCount);
  for (int k = 1; k <= state.PointCount; ++k) {
    if (LeftOutOfTheFit(state, k)) {
      weights[k] = 1;
      continue;
    }
    const std::optional<double> w = PointWeight(weighting, state.DataX[k], state.DataY[k]);
    if (!w) {
      weights.clear();
      return WeightFailedText(weighting, PointRow(state, k));
    }
    weights[k] = *w;
  }
  return std::nullopt;
}

QString WeightFailedText(Weighting weighting, int row) {
  const QChar column = WeightsFromX(weighting) ? u'X' : u'Y';
  return QStringLiteral("错误: 不能计算权重 ") + WeightingCaption(weighting) +
         QStringLiteral(" (") + column + QString::number(row) + u')';
}

QString SplineWeightingText() {
  return QStringLiteral("错误: 三次样条插值经过每一个节点, 不能加权回归.");
}

}  // namespace core
