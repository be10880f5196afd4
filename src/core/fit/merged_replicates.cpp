#include "core/fit/merged_replicates.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace core {
namespace {

// The points 1..N in ascending order of X, the points of one X in their own order; the order as
// it is where an X is not finite (no two such points are merged then).
std::vector<int> PointsByX(const CatalogueFitProblem& problem) {
  std::vector<int> order(problem.N);
  std::iota(order.begin(), order.end(), 1);
  const bool finite =
      std::all_of(order.begin(), order.end(), [&](int i) { return std::isfinite(problem.X[i]); });
  if (finite) {
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return problem.X[a] < problem.X[b]; });
  }
  return order;
}

}  // namespace

MergedReplicates::MergedReplicates(const CatalogueFitProblem& problem)
    : m_problem{m_x, m_y, m_w, 0, problem.BMin, problem.BMax, 0} {
  const std::vector<int> order = PointsByX(problem);
  const auto weight = [&](int i) { return problem.W.empty() ? 1.0 : problem.W[i]; };
  for (auto first = order.begin(); first != order.end();) {
    const double x = problem.X[*first];
    const auto last = std::find_if(first, order.end(), [&](int i) { return !(problem.X[i] == x); });
    double w = 0, wy = 0;
    for (auto p = first; p != last; ++p) {
      w += weight(*p);
      wy += weight(*p) * problem.Y[*p];
    }
    const double mean = wy / w;
    for (auto p = first; p != last; ++p) {
      const double d = problem.Y[*p] - mean;
      m_problem.Offset += weight(*p) * d * d;
    }
    m_x.push_back(x);
    m_y.push_back(mean);
    m_w.push_back(w);
    first = last;
  }
  m_problem.N = static_cast<int>(m_x.size()) - 1;
}

}  // namespace core
