#include "assay/samples/root_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace assay {

namespace {

constexpr double kKnotMatch = 1e-8;  // the spline's inversion takes a knot this close to y

std::vector<double> Within(const std::vector<double>& roots, double low, double high) {
  std::vector<double> inside;
  for (double r : roots) {
    if (r >= low && r <= high) inside.push_back(r);
  }
  return inside;
}

}  // namespace

SolutionStatus ChoosePolynomialRoot(const std::vector<double>& roots,
                                    const std::vector<double>& criticalPoints,
                                    XRange standards,
                                    double& chosen) {
  double low = -std::numeric_limits<double>::infinity();
  double high = std::numeric_limits<double>::infinity();
  for (double c : criticalPoints) {
    if (c < standards.Low) low = std::max(low, c);
    if (c > standards.High) high = std::min(high, c);
  }
  std::vector<double> branch = Within(roots, low, high);
  std::sort(branch.begin(), branch.end());
  branch.erase(std::unique(branch.begin(), branch.end()), branch.end());
  if (branch.empty()) return SolutionStatus::NoSolution;
  if (branch.size() > 1) branch = Within(branch, standards.Low, standards.High);
  if (branch.size() != 1) return SolutionStatus::Ambiguous;
  chosen = branch.front();
  return SolutionStatus::Solved;
}

std::vector<double> PolynomialCriticalPoints(double c1, double c2, double c3) {
  // Roots of the slope c1 + 2 c2 x + 3 c3 x^2.
  const double a = 3 * c3, b = 2 * c2, c = c1;
  if (a == 0) {
    if (b == 0) return {};
    return {-c / b};
  }
  const double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return {};
  const double root = std::sqrt(discriminant);
  return {(-b - root) / (2 * a), (-b + root) / (2 * a)};
}

int KnotCrossings(const std::vector<double>& knots, double y) {
  int crossings = 0;
  for (std::size_t k = 0; k < knots.size(); ++k) {
    if (std::fabs(knots[k] - y) < kKnotMatch) {
      ++crossings;
      continue;
    }
    const bool lastKnot = k + 1 == knots.size();
    if (lastKnot || std::fabs(knots[k + 1] - y) < kKnotMatch) continue;
    if ((knots[k] < y) != (knots[k + 1] < y)) ++crossings;
  }
  return crossings;
}

}  // namespace assay
