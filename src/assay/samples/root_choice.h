// Which of several solutions of the curve at one response is the concentration. Never a silent
// pick: a response that more than one place of the curve explains is ambiguous.
#pragma once

#include <vector>

#include "assay/assay_result.h"

namespace assay {

// The X range of the standards as the fit sees X.
struct XRange {
  double Low = 0, High = 0;
};

// The roots (as the fit sees X) of a polynomial curve at one response, and its critical points
// (where its slope is zero). A root counts when it lies on the stretch of the curve between the
// critical points nearest outside the standards' range: one such root is the solution, also
// beyond the standards (the curve's own branch, extrapolated); several are decided by the
// standards' range itself, where exactly one must lie; none leaves no solution (the response is
// met only on another branch of the curve).
SolutionStatus ChoosePolynomialRoot(const std::vector<double>& roots,
                                    const std::vector<double>& criticalPoints,
                                    XRange standards,
                                    double& chosen);

// The critical points of c0 + c1 x + c2 x^2 + c3 x^3.
std::vector<double> PolynomialCriticalPoints(double c1, double c2, double c3);

// How many places of a piecewise curve through the knot responses `knots` take the value y:
// each knot equal to y (within 1e-8, as the spline's inversion takes a knot) and each interval
// whose ends lie strictly on either side of y.
int KnotCrossings(const std::vector<double>& knots, double y);

}  // namespace assay
