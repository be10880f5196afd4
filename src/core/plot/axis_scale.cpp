#include "core/plot/axis_scale.h"

#include <algorithm>
#include <cmath>

namespace core {
namespace {

// Bounds the corrections of a walk's estimate; a sound estimate needs one or two.
constexpr int kMaxWalkCorrections = 64;

// from + j * delta for the smallest j >= 1 at which done(value) holds, as a walk of single steps
// from `from` would find it, without taking the steps: `estimate` guesses j and the predicate
// decides. done must switch from false to true once as j grows.
template <typename Done>
double Walk(double from, double delta, double estimate, Done done) {
  double j = std::isfinite(estimate) ? std::max(1.0, std::floor(estimate)) : 1.0;
  for (int i = 0; i < kMaxWalkCorrections && j > 1 && done(from + (j - 1) * delta); ++i) --j;
  for (int i = 0; i < kMaxWalkCorrections && !done(from + j * delta); ++i) ++j;
  return from + j * delta;
}

void ScaleRange(double lo, double hi, double& start, double& end, double& step) {
  // A decimal logarithm exact at exact powers of ten: a range of 1000 must give L = 3.
  double L = std::log10(hi - lo);
  L = L < 0 ? std::trunc(L) - 1 : std::trunc(L);
  step = std::pow(10.0, L);
  // The historical tolerance is absolute (1e-8); for steps far below it that would stop every
  // walk at once and leave the data off the axis, so it shrinks with the step there.
  const double tol = std::min(1e-8, step * 1e-6);
  auto above = [&](double v) { return v > hi || std::abs(v - hi) < tol; };
  auto below = [&](double v) { return v < lo || std::abs(v - lo) < tol; };

  double E = Walk(step, step, (hi - step) / step, [&](double v) { return v > hi; });
  double S = Walk(E, -step, (E - lo) / step, below);
  E = Walk(S, step, (hi - S) / step, above);
  const double n = std::nearbyint((E - S) / step);  // halves to even
  if (n == 1) {
    step /= 5;
  } else if (n == 2 || n == 3) {
    step /= 2;
  }
  E = Walk(S, step, (hi - S) / step, above);
  S = Walk(E, -step, (E - lo) / step, below);
  start = S;
  end = E;
}

}  // namespace

AxisRangeFault CheckAxisRange(double start, double end, double step) {
  if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(step)) {
    return AxisRangeFault::NotFinite;
  }
  if (!(end > start)) return AxisRangeFault::StartNotBelowEnd;
  if (!(step > 0)) return AxisRangeFault::StepNotPositive;
  const double intervals = (end - start) / step;
  if (!std::isfinite(intervals) || intervals > kMaxAxisIntervals) {
    return AxisRangeFault::TooManyIntervals;
  }
  return AxisRangeFault::None;
}

bool AxisRangeUsable(double start, double end, double step) {
  return CheckAxisRange(start, end, step) == AxisRangeFault::None;
}

void AutoScaleAxis(
    const numeric::TVector& values, int count, double& start, double& end, double& step) {
  start = 0;
  end = 1;
  step = 0.2;
  if (count < 1 || static_cast<int>(values.size()) <= count) return;
  double lo = numeric::VectorMinimum(values, 1, count);
  double hi = numeric::VectorMaximum(values, 1, count);
  if (lo == hi) {
    const double spread = lo == 0 ? 1 : std::abs(lo);
    lo -= spread;
    hi += spread;
  }
  if (std::isfinite(lo) && std::isfinite(hi) && std::isfinite(hi - lo)) {
    double s = 0, e = 0, d = 0;
    ScaleRange(lo, hi, s, e, d);
    if (AxisRangeUsable(s, e, d)) {
      start = s;
      end = e;
      step = d;
    }
  }
}

}  // namespace core
