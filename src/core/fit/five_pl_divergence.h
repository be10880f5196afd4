// Data for which the five-parameter logistic has no finite least-squares solution: the sum of
// squares keeps falling as the asymmetry n runs to infinity (or to zero), the curve tending to a
// limit that no finite parameters reach. Every fit then runs off, and what it ends with (a fault,
// an iteration limit, a curve thrown far off by its last step) says nothing of why.
#pragma once

#include "core/fit/catalogue_fit_run.h"
#include "numeric/matrices.h"

namespace core {

// Follows the five-parameter fit (the selected model) in short legs from the four-parameter
// solution fourPl (with n = 1) and from its mirror: true when from both starts every leg, two at
// least, lowers the objective below the four-parameter curve's while it takes the asymmetry
// further from 1, until the legs run out or the fit breaks down (a fault, a curve that leaves
// the model's domain, no more progress). A leg that stops nearer to 1 has found a way back: the
// fit is not running off.
bool FivePlRunsOffFromEveryStart(const CatalogueFitProblem& problem,
                                 const numeric::TVector& fourPl);

}  // namespace core
