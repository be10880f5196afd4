// Root finders behind curve inversion. The polynomial ones take the coefficients of
// c0 + c1 x + c2 x^2 (+ c3 x^3). None of them loops forever: the outward searches are bounded
// and every bisection also stops when its midpoint no longer differs from an end. Arithmetic
// faults are left in the IEEE flags for the caller (CurveInverse) to test.
#pragma once

#include "core/app_state.h"

namespace core {

// Real roots; false when there is none. A vanishing c2 (below 1e-8) gives the root of the
// linear part in r1 and r2 with count 0; otherwise r1 = (sqrt(D) - c1) / 2c2 comes first, so a
// positive c2 lists the larger root first.
bool QuadraticRoots(double& r1, double& r2, int& count, double c0, double c1, double c2);

// Real roots: count 1 (all three outputs equal), 2 (a double root at a critical point) or 3 (in
// increasing order). False only when a search runs out of the range of doubles.
bool CubicRoots(
    double& r1, double& r2, double& r3, int& count, double c0, double c1, double c2, double c3);

// Bisection for a sign change of the cubic between p and q (in either order) down to a width
// of 1e-8; returns the last midpoint, NaN when p or q is not finite.
double CubicBisect(double p, double q, double c0, double c1, double c2, double c3);

// The abscissa where the spline takes y: a knot with that response, else a bisection on the
// last interval whose knot responses bracket y. False when no interval brackets y.
bool SplineInverse(const AppState& state, double& x, double y);

// Inverse of the logistic curve in exponential form (code 11), with its options.
bool LogisticInverse(const AppState& state, double& x, double y);

}  // namespace core
