#include "core/fit/spline.h"

#include <cmath>
#include <cstddef>
#include <span>

#include "core/fit/exchange_sort_order.h"
#include "numeric/arithmetic_fault.h"

namespace core {

namespace {

struct Point {
  double x = 0, y = 0;
};

// By increasing X in the order of the exchange sort (each position compared with every later
// one, the pair swapped when the first X is greater): equal X keep its order, which decides in
// which order a knot's replicates are added up.
std::vector<Point> SortedPoints(const AppState& state) {
  const std::span<const double> xs(state.DataX.data() + 1, state.PointCount);
  std::vector<Point> points;
  points.reserve(xs.size());
  for (int k : ExchangeSortOrder(xs)) points.push_back({state.DataX[k + 1], state.DataY[k + 1]});
  return points;
}

// A point joins the most recently opened knot when it lies within kKnotMergeDistance of that
// knot's first X; comparing with the knot rather than the previous point keeps a slowly
// drifting chain from collapsing into one knot.
std::vector<SplineKnot> MergeKnots(const std::vector<Point>& sorted) {
  std::vector<SplineKnot> knots;
  for (const Point& p : sorted) {
    if (!knots.empty() && std::fabs(p.x - knots.back().X) <= kKnotMergeDistance) {
      knots.back().Y += p.y;
      ++knots.back().Count;
    } else {
      knots.push_back({p.x, p.y, 1});
    }
  }
  for (SplineKnot& knot : knots) knot.Y /= knot.Count;
  return knots;
}

// Second derivatives M[0..K-1] of the natural spline (M[0] = M[K-1] = 0) from the tridiagonal
// continuity equations
//   h[i-1] M[i-1] + 2 (h[i-1] + h[i]) M[i] + h[i] M[i+1] = 6 (s[i] - s[i-1]),
// h[i] the interval widths, s[i] the secants. The knots are distinct and increasing, so the
// system is strictly diagonally dominant and the elimination needs no pivoting. This replaces
// the dense 4(K-1) system in absolute-x powers, whose conditioning collapses after a few dozen
// knots; the natural spline is unique, so small cases give the same coefficients.
std::vector<double> SecondDerivatives(const std::vector<SplineKnot>& knots) {
  const std::size_t count = knots.size();
  std::vector<double> m(count, 0.0);
  if (count < 3) return m;
  std::vector<double> diagonal(count, 0.0), rhs(count, 0.0);
  for (std::size_t i = 1; i + 1 < count; ++i) {
    const double hLeft = knots[i].X - knots[i - 1].X;
    const double hRight = knots[i + 1].X - knots[i].X;
    diagonal[i] = 2 * (hLeft + hRight);
    rhs[i] = 6 * ((knots[i + 1].Y - knots[i].Y) / hRight - (knots[i].Y - knots[i - 1].Y) / hLeft);
  }
  // Forward elimination of the sub-diagonal h[i-1], then back substitution.
  for (std::size_t i = 2; i + 1 < count; ++i) {
    const double hLeft = knots[i].X - knots[i - 1].X;
    const double factor = hLeft / diagonal[i - 1];
    diagonal[i] -= factor * hLeft;
    rhs[i] -= factor * rhs[i - 1];
  }
  for (std::size_t i = count - 2; i >= 1; --i) {
    const double hRight = knots[i + 1].X - knots[i].X;
    m[i] = (rhs[i] - hRight * m[i + 1]) / diagonal[i];
  }
  return m;
}

// On [x0, x1] the spline is y0 + b t + c t^2 + d t^3 with t = x - x0; expanding the powers of
// (x - x0) gives the absolute-x coefficients that curve evaluation works with.
SplineCoef AbsoluteCoefficients(const SplineKnot& left,
                                const SplineKnot& right,
                                double mLeft,
                                double mRight) {
  const double h = right.X - left.X;
  const double u = left.X;
  const double b = (right.Y - left.Y) / h - h * (2 * mLeft + mRight) / 6;
  const double c = mLeft / 2;
  const double d = (mRight - mLeft) / (6 * h);
  return SplineCoef{d, c - 3 * d * u, b - 2 * c * u + 3 * d * u * u,
                    left.Y - b * u + c * u * u - d * u * u * u};
}

bool AllFinite(const std::vector<SplineCoef>& coefs) {
  for (const SplineCoef& c : coefs) {
    if (!std::isfinite(c.A) || !std::isfinite(c.B) || !std::isfinite(c.C) || !std::isfinite(c.D)) {
      return false;
    }
  }
  return true;
}

}  // namespace

void BuildSpline(AppState& state) {
  numeric::ClearFaultFlags();
  state.SplineKnots = MergeKnots(SortedPoints(state));
  state.SplineCoefs.clear();
  const std::vector<SplineKnot>& knots = state.SplineKnots;
  if (knots.size() < 2) {
    throw numeric::ArithmeticFault("cubic spline: the X values merge into fewer than two knots");
  }
  const std::vector<double> m = SecondDerivatives(knots);
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    state.SplineCoefs.push_back(AbsoluteCoefficients(knots[i], knots[i + 1], m[i], m[i + 1]));
  }
  numeric::ThrowIfFaulted();
  if (!AllFinite(state.SplineCoefs)) {
    throw numeric::ArithmeticFault("cubic spline: coefficients out of range");
  }
}

}  // namespace core
