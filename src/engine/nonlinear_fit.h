// Nonlinear least squares with bounded parameters: minimises the residual sum of squares with
// Marquardt's method. Result codes are Marquardt's (0, -1, -2, -3), returned unchanged.
#pragma once

#include "engine/model_batch.h"
#include "numeric/matrices.h"
#include "optim/marquardt.h"

namespace engine {

using numeric::TMatrix;
using numeric::TVector;
using optim::THessianProc;
using optim::TObjectiveFunc;

// The model value at X for parameters B.
using TModelFunc = double (*)(double X, const TVector& B);
// Writes dF/dB[k] at X into D over the fitted range; Y is the model value at X for B.
using TModelDerivProc = void (*)(TModelFunc F, double X, double Y, const TVector& B, TVector& D);

inline constexpr double MaxObjective = 1e30;  // objective outside the bounds, and its ceiling

// Batch, when given, is F and DF at all points in one call (model_batch.h): the fit then takes
// its values and derivatives from it wherever it gives them, and F and DF elsewhere. Options are
// the minimiser's (its standard run by default).
int FitNonlinear(TModelFunc F,
                 TModelDerivProc DF,
                 const TVector& X,
                 const TVector& Y,
                 int N,
                 int Lb,
                 int Ub,
                 int MaxIter,
                 double Tol,
                 TVector& B,
                 const TVector& BMin,
                 const TVector& BMax,
                 TMatrix& V,
                 const TModelBatch* Batch = nullptr,
                 const optim::MarquardtOptions& Options = {});

// The same fit with each point's squared residual counted W[i] times (W over 1..N, every weight
// finite and positive): the objective is sum W (Y - F)^2 and the Hessian J^T W J, so V is the
// unscaled covariance of the weighted fit. FitNonlinear is not this with weights of 1: it keeps
// the unweighted arithmetic, to the last bit.
int FitNonlinearWeighted(TModelFunc F,
                         TModelDerivProc DF,
                         const TVector& X,
                         const TVector& Y,
                         const TVector& W,
                         int N,
                         int Lb,
                         int Ub,
                         int MaxIter,
                         double Tol,
                         TVector& B,
                         const TVector& BMin,
                         const TVector& BMax,
                         TMatrix& V,
                         const TModelBatch* Batch = nullptr,
                         const optim::MarquardtOptions& Options = {});

// The objective that FitNonlinear (W empty) or FitNonlinearWeighted minimises for these data and
// bounds, at B, computed as the fit computes it (the batch path where it would take it). The
// thread's fit state is set up for these data first: nothing that an earlier fit left there
// enters the value.
double NonlinearObjective(TModelFunc F,
                          const TVector& X,
                          const TVector& Y,
                          const TVector& W,
                          int N,
                          int Lb,
                          int Ub,
                          const TVector& BMin,
                          const TVector& BMax,
                          const TVector& B,
                          const TModelBatch* Batch = nullptr);

// The same objective at B with its slope, as the fit's Hessian procedure computes it there:
// G[k] := -sum W dF/dB[k] (Y - F), half the gradient, and H := J^T W J over Lb..Ub (G and H sized
// by the caller). G and H are written only where the objective is finite and below MaxObjective,
// that is where the curve is finite at every point. DF gives the derivatives off the batch path.
double NonlinearObjectiveSlope(TModelFunc F,
                               TModelDerivProc DF,
                               const TVector& X,
                               const TVector& Y,
                               const TVector& W,
                               int N,
                               int Lb,
                               int Ub,
                               const TVector& BMin,
                               const TVector& BMax,
                               const TVector& B,
                               TVector& G,
                               TMatrix& H,
                               const TModelBatch* Batch = nullptr);

}  // namespace engine
