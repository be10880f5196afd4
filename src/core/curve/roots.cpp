#include "core/curve/roots.h"

#include <cmath>
#include <limits>
#include <utility>

#include "core/curve/curve_params.h"

namespace core {

namespace {

constexpr double kRootTolerance = 1e-8;

// Signs are compared instead of testing the product, which could overflow (a fault) or
// underflow to zero for values far from the root.
bool SameSign(double a, double b) { return (a > 0 && b > 0) || (a < 0 && b < 0); }
bool OppositeSigns(double a, double b) { return (a > 0 && b < 0) || (a < 0 && b > 0); }

struct Cubic {
  double c0, c1, c2, c3;
  double operator()(double x) const { return c0 + x * (c1 + x * (c2 + x * c3)); }
};

// Halves [lo, hi] keeping a sign change of g, until it is narrower than 1e-8 or no double is
// left between its ends (large roots, where doubles are spaced more widely than 1e-8).
template <typename F>
double Bisect(const F& g, double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi)) return std::numeric_limits<double>::quiet_NaN();
  for (;;) {
    const double mid = (lo + hi) / 2;
    if (mid == lo || mid == hi) return mid;
    if (SameSign(g(mid), g(lo))) {
      lo = mid;
    } else {
      hi = mid;
    }
    if (std::fabs(hi - lo) < kRootTolerance) return mid;
  }
}

// The outward searches take the given step for their first kPlainSteps steps and then double
// it at every step: a tiny step (a leading coefficient close to zero) or a sign change far
// away is still reached after a bounded number of steps, and the search gives up once it
// leaves the finite doubles. Searches that end within kPlainSteps are unaffected.
constexpr int kPlainSteps = 100000;

class GrowingStep {
 public:
  explicit GrowingStep(double step) : m_step(step) {}
  double Next() {
    if (++m_taken > kPlainSteps) m_step *= 2;
    return m_step;
  }

 private:
  double m_step;
  int m_taken = 0;
};

// Moves x by step until done(f(x)); false when x or f(x) is no longer finite.
template <typename Done>
bool WalkUntil(const Cubic& f, double& x, double step, const Done& done) {
  GrowingStep growing(step);
  for (;;) {
    x += growing.Next();
    const double fx = f(x);
    if (!std::isfinite(x) || !std::isfinite(fx)) return false;
    if (done(fx)) return true;
  }
}

// Moves x away from the critical point xc (direction -1 or +1, unit steps) until f changes
// sign against f(xc).
bool WalkToSignChange(const Cubic& f, double& x, double xc, double direction) {
  const double fc = f(xc);
  x = xc;
  return WalkUntil(f, x, direction, [fc](double fx) { return OppositeSigns(fx, fc); });
}

// Widens [lo, hi] by one on both sides per step until f has opposite signs at the ends.
bool WidenToSignChange(const Cubic& f, double& lo, double& hi) {
  GrowingStep growing(1.0);
  for (;;) {
    const double step = growing.Next();
    lo -= step;
    hi += step;
    const double fLo = f(lo), fHi = f(hi);
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(fLo) || !std::isfinite(fHi)) {
      return false;
    }
    if (OppositeSigns(fLo, fHi)) return true;
  }
}

void SetAll(double& r1, double& r2, double& r3, double value) { r1 = r2 = r3 = value; }

// No real critical point: f is monotonic. Steps of c3 walk towards the side where f is
// negative, then back until it is positive; the root lies between.
bool MonotonicCubicRoot(const Cubic& f, double& root) {
  double x = 0;
  if (!WalkUntil(f, x, -f.c3, [](double fx) { return fx < 0; })) return false;
  double back = x;
  if (!WalkUntil(f, back, f.c3, [](double fx) { return fx > 0; })) return false;
  root = CubicBisect(x, back, f.c0, f.c1, f.c2, f.c3);
  return true;
}

}  // namespace

bool QuadraticRoots(double& r1, double& r2, int& count, double c0, double c1, double c2) {
  if (std::fabs(c2) < kRootTolerance) {
    r1 = r2 = -c0 / c1;
    count = 0;
    return true;
  }
  const double d = c1 * c1 - 4 * c2 * c0;
  if (std::fabs(d) < kRootTolerance) {
    count = 1;
    r1 = r2 = -c1 / 2 / c2;
    return true;
  }
  if (d < 0) return false;
  const double s = std::sqrt(d);
  count = s < kRootTolerance ? 1 : 2;
  r1 = (s - c1) / 2 / c2;
  r2 = (-c1 - s) / 2 / c2;
  return true;
}

double CubicBisect(double p, double q, double c0, double c1, double c2, double c3) {
  if (p > q) std::swap(p, q);
  return Bisect(Cubic{c0, c1, c2, c3}, p, q);
}

bool CubicRoots(
    double& r1, double& r2, double& r3, int& count, double c0, double c1, double c2, double c3) {
  const Cubic f{c0, c1, c2, c3};
  double x1 = 0, x2 = 0;
  int criticalCount = 0;
  if (!QuadraticRoots(x1, x2, criticalCount, c1, 2 * c2, 3 * c3)) {
    double root = 0;
    if (!MonotonicCubicRoot(f, root)) return false;
    count = 1;
    SetAll(r1, r2, r3, root);
    return true;
  }
  if (x1 > x2) std::swap(x1, x2);
  const double f1 = f(x1), f2 = f(x2);
  const double product = f1 * f2;
  if (product > kRootTolerance) {
    double lo = x1, hi = x2;
    if (!WidenToSignChange(f, lo, hi)) return false;
    count = 1;
    SetAll(r1, r2, r3, CubicBisect(lo, hi, c0, c1, c2, c3));
    return true;
  }
  double lo = 0, hi = 0;
  if (product < -kRootTolerance) {
    if (!WalkToSignChange(f, lo, x1, -1) || !WalkToSignChange(f, hi, x2, +1)) return false;
    count = 3;
    r1 = CubicBisect(lo, x1, c0, c1, c2, c3);
    r2 = CubicBisect(x1, x2, c0, c1, c2, c3);
    r3 = CubicBisect(hi, x2, c0, c1, c2, c3);
    return true;
  }
  // A double root at one of the critical points.
  if (std::fabs(f1) < kRootTolerance) {
    if (!WalkToSignChange(f, hi, x2, +1)) return false;
    count = 2;
    r1 = x1;
    r2 = r3 = CubicBisect(hi, x2, c0, c1, c2, c3);
    return true;
  }
  if (!WalkToSignChange(f, lo, x1, -1)) return false;
  count = 2;
  r1 = CubicBisect(lo, x1, c0, c1, c2, c3);
  r2 = r3 = x2;
  return true;
}

bool SplineInverse(const AppState& state, double& x, double y) {
  const std::vector<SplineKnot>& knots = state.SplineKnots;
  const std::vector<SplineCoef>& coefs = state.SplineCoefs;
  if (knots.size() < 2 || coefs.size() + 1 != knots.size()) return false;
  for (const SplineKnot& knot : knots) {
    if (std::fabs(knot.Y - y) < kRootTolerance) {
      x = knot.X;
      return true;
    }
  }
  // Several bracketing intervals (a non-monotonic curve): the one with the largest X wins.
  int bracketing = -1;
  for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
    const double low = std::fmin(knots[i].Y, knots[i + 1].Y);
    const double high = std::fmax(knots[i].Y, knots[i + 1].Y);
    if (low <= y && y <= high) bracketing = static_cast<int>(i);
  }
  if (bracketing < 0) return false;
  const SplineCoef& c = coefs[bracketing];
  const Cubic g{c.D - y, c.C, c.B, c.A};
  x = Bisect(g, knots[bracketing].X, knots[bracketing + 1].X);
  return true;
}

bool LogisticInverse(const AppState& state, double& x, double y) {
  const bool generalForm = OptionOn(state, 1);
  if (!HasParams(state, generalForm ? 4 : 3)) return false;
  const TVector& b = state.Params;
  double t = OptionOn(state, 0) ? (b[1] - b[0]) / (y - b[0]) : b[1] / y;
  if (generalForm) t = std::exp(std::log(t) / b[4]);
  x = -(std::log(t - 1) - b[3]) / b[2];
  return true;
}

}  // namespace core
