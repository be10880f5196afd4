#include "core/fit/logit_log.h"

#include <cmath>
#include <vector>

#include "engine/linear_fit.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/fmath.h"

namespace core {

namespace {

struct Point {
  double x = 0, y = 0, w = 1;
};

// The weighted line through the linearised points 1..m; a line that cannot be fitted (fewer than
// two distinct doses) is the fault the unweighted sums meet as a zero denominator.
void FitWeightedLine(AppState& state, const TVector& weights, int m) {
  TMatrix v;
  numeric::NewMatrix(v, 1, 1);
  if (engine::FitLineWeighted(state.DataX, state.DataY, weights, m, state.Params, v) != 0) {
    numeric::ThrowIfFaulted();
    throw numeric::ArithmeticFault("logit-log line without two distinct doses");
  }
}

}  // namespace

bool FitLogitLog(AppState& state, MessageBoxes& boxes, TVector& weights) {
  const bool weighted = !weights.empty();
  numeric::NewVector(state.Params, 3);
  int zeroCount = 0;
  double zeroSum = 0;
  std::vector<Point> kept;
  for (int i = 1; i <= state.PointCount; ++i) {
    if (std::fabs(state.DataX[i]) <= kZeroDose) {
      ++zeroCount;
      zeroSum += state.DataY[i];
    } else {
      kept.push_back({state.DataX[i], state.DataY[i], weighted ? weights[i] : 1.0});
    }
  }
  if (zeroCount == 0) {
    boxes.Show(ErrorMessage(
        QStringLiteral("必须有一个或几个X值为0的点, 该点的Y值为最大, 才能进行Logit-ln直线回归")));
    return false;
  }
  state.ZeroDoseMean = zeroSum / zeroCount;
  if (state.ZeroDoseMean == 0) {
    boxes.Show(ErrorMessage(QStringLiteral("X值为0的点, 其Y值不能为0")));
    return false;
  }

  // A response outside (0, ZeroDoseMean) takes the logarithm of a non-positive number or
  // divides by zero, a negative X gives SafeLog10's huge fallback whose square overflows, and
  // fewer than two points leave a zero denominator: all of them are faults, raised at the end.
  numeric::ClearFaultFlags();
  const int m = static_cast<int>(kept.size());
  state.PointCount = m;
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (int j = 1; j <= m; ++j) {
    const double x = numeric::SafeLog10(kept[j - 1].x);
    const double p = kept[j - 1].y / state.ZeroDoseMean;
    const double y = std::log(p / (1 - p));
    state.DataX[j] = x;
    state.DataY[j] = y;
    if (weighted) weights[j] = kept[j - 1].w;
    sx += x;
    sy += y;
    sxx += x * x;
    sxy += x * y;
  }
  if (weighted) {
    weights.resize(m + 1);
    numeric::ThrowIfFaulted();
    FitWeightedLine(state, weights, m);
    return true;
  }
  const double b = (sx * sy / m - sxy) / (sx * sx / m - sxx);
  const double a = (sy - b * sx) / m;
  state.Params[0] = a;
  state.Params[1] = b;
  numeric::ThrowIfFaulted();
  return true;
}

bool FitLogitLog(AppState& state, MessageBoxes& boxes) {
  TVector unweighted;
  return FitLogitLog(state, boxes, unweighted);
}

}  // namespace core
