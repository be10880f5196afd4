// A least-squares problem with the replicates of each concentration merged into one point: the
// points of one X (exactly equal) become one, with the sum of their weights as its weight and
// their weighted mean response as its response. Its objective is the problem's less a constant,
// the replicates' own (weighted) scatter about their means, which it keeps as its Offset; the
// gradient and the Gauss-Newton Hessian are the same, so that a fit of it goes where the fit of
// the problem goes, and a plate's standards in triplicate cost a third as much to evaluate.
#pragma once

#include "core/fit/catalogue_fit_run.h"
#include "numeric/matrices.h"

namespace core {

class MergedReplicates {
 public:
  explicit MergedReplicates(const CatalogueFitProblem& problem);
  MergedReplicates(const MergedReplicates&) = delete;
  MergedReplicates& operator=(const MergedReplicates&) = delete;

  // The merged problem, with the problem's bounds and the scatter as its Offset; always weighted.
  const CatalogueFitProblem& Problem() const { return m_problem; }

 private:
  numeric::TVector m_x{0.0}, m_y{0.0}, m_w{0.0};  // points at 1..N
  CatalogueFitProblem m_problem;
};

}  // namespace core
