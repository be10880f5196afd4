// The registry's fit entry for weighted least squares: each point's squared residual counts W[i]
// times. The unweighted FitSelectedModel is not this with weights of 1; it keeps its arithmetic.
#pragma once

#include "numeric/matrices.h"
#include "optim/marquardt.h"

namespace catalogue {

using numeric::TMatrix;
using numeric::TVector;

// Fits the selected model to the points 1..N with the weights W[1..N] (each finite and positive).
// The line (code 0) by the weighted closed form, the polynomial by the weighted singular value
// decomposition; the nonlinear models start from their estimate step (run on copies of X and Y,
// so that the logistic estimate's sorting cannot separate a point from its weight) and go on with
// the weighted nonlinear least squares. V receives (J^T W J)^-1 of the last step. Arguments and
// result codes as FitSelectedModel's, Options the minimiser's.
int FitSelectedModelWeighted(const TVector& X,
                             const TVector& Y,
                             const TVector& W,
                             int N,
                             bool Init,
                             int MaxIter,
                             double Tol,
                             TVector& B,
                             const TVector& BMin,
                             const TVector& BMax,
                             TMatrix& V,
                             const optim::MarquardtOptions& Options = {});

}  // namespace catalogue
