#include "optim/marquardt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "numeric/linear_solvers.h"
#include "numeric/matrices.h"

namespace optim {

namespace {

constexpr double kLambdaStart = 0.01;
constexpr double kLambdaGrowth = 10.0;  // after each rejected trial step
constexpr double kLambdaDecay = 0.1;    // after each pass
constexpr double kLambdaLimit = 1000.0;
// The damping decays no further than this: from 0, a rejected trial could not raise it again and
// the trials of that pass would repeat for ever. (1 + lambda) H is H itself long before lambda
// comes down here, and a fit whose damping never gets here is unchanged.
constexpr double kLambdaFloor = std::numeric_limits<double>::min();
// A line search is accepted when it raises the objective by less than this fraction of the
// current minimum. The test is strict, so it never holds while the minimum is 0.
constexpr double kAcceptanceTolerance = 1e-10;
constexpr int kLineSearchMaxIter = 100;

constexpr int kCodeDampingTooLarge = -2;
constexpr int kCodeIterationLimit = -3;

// Trial steps of one pass with growing damping until a line search is accepted or a code ends
// the run. F1 receives the objective value of the last line search and keeps its value when no
// line search was made.
int DampedTrials(TObjectiveFunc Func,
                 int Lb,
                 int Ub,
                 double Fmin,
                 const MarquardtOptions& options,
                 MarquardtWork& work,
                 TMatrix& Hinv,
                 TVector& X,
                 double& F1) {
  int code = 0;
  bool accept = false;
  do {
    for (int k = Lb; k <= Ub; ++k) {
      work.A[k][k] = (1.0 + work.Lambda) * work.H[k][k];
    }
    double determinant = 0.0;
    code = numeric::GaussJordanSolve(work.A, work.G, Lb, Ub, Hinv, work.DeltaX, determinant);
    accept = false;
    if (code == 0) {
      numeric::CopyVectorRange(X, work.X0, Lb, Ub);
      // X is X0, where the run's objective is Fmin.
      code =
          LineMinimize(Func, X, work.DeltaX, Lb, Ub, kLineSearchMaxIter,
                       options.LineSearchTolerance, F1, options.ReuseStartValue ? &Fmin : nullptr);
      accept = F1 - Fmin < kAcceptanceTolerance * Fmin;
      if (!accept) {
        work.Lambda = kLambdaGrowth * work.Lambda;
      }
      if (work.Lambda > kLambdaLimit) {
        code = kCodeDampingTooLarge;
      }
    }
  } while (!accept && code == 0);
  return code;
}

// The final pass: a full, undamped Gauss-Newton step, taken without a line search and without
// evaluating the objective. Hinv keeps the undamped inverse Hessian, the fit's covariance.
int FinalStep(int Lb, int Ub, MarquardtWork& work, TMatrix& Hinv, TVector& X) {
  double determinant = 0.0;
  const int code =
      numeric::GaussJordanSolve(work.A, work.G, Lb, Ub, Hinv, work.DeltaX, determinant);
  if (code == 0) {
    for (int k = Lb; k <= Ub; ++k) {
      X[k] = work.X0[k] + work.DeltaX[k];
    }
  }
  return code;
}

// With CheckFinalStep: the final step stands where it does not raise the objective.
void KeepConvergedPointIfWorse(
    TObjectiveFunc Func, int Lb, int Ub, double Fmin, const MarquardtWork& work, TVector& X) {
  if (!(Func(X) <= Fmin)) numeric::CopyVectorRange(X, work.X0, Lb, Ub);
}

}  // namespace

bool ParametersConverged(const TVector& X0, const TVector& X, int Lb, int Ub, double Tol) {
  int k = Lb;
  bool converged = true;
  do {
    converged = std::fabs(X[k] - X0[k]) < std::fmax(Tol * std::fabs(X0[k]), Tol);
    ++k;
  } while (converged && k <= Ub);
  return converged;
}

int Marquardt(TObjectiveFunc Func,
              THessianProc HessProc,
              TVector& X,
              int Lb,
              int Ub,
              int MaxIter,
              double Tol,
              double& Fmin,
              TMatrix& Hinv) {
  MarquardtWork work;
  return Marquardt(Func, HessProc, X, Lb, Ub, MaxIter, Tol, Fmin, Hinv, work);
}

int Marquardt(TObjectiveFunc Func,
              THessianProc HessProc,
              TVector& X,
              int Lb,
              int Ub,
              int MaxIter,
              double Tol,
              double& Fmin,
              TMatrix& Hinv,
              MarquardtWork& work,
              const MarquardtOptions& options) {
  // Sized once per run: nothing is reallocated between passes.
  work.Lambda = kLambdaStart;
  numeric::NewVector(work.X0, Ub);
  numeric::NewVector(work.G, Ub);
  numeric::NewVector(work.DeltaX, Ub);
  numeric::NewMatrix(work.H, Ub, Ub);
  numeric::NewMatrix(work.A, Ub, Ub);

  Fmin = Func(X);
  int pass = 1;
  bool converged = false;
  bool done = false;
  int code = 0;
  while (!done && code == 0) {
    numeric::CopyVectorRange(work.X0, X, Lb, Ub);
    HessProc(Func, X, Lb, Ub, work.G, work.H);
    numeric::CopyMatrixBlock(work.A, work.H, Lb, Lb, Ub, Ub);
    for (int k = Lb; k <= Ub; ++k) {
      work.G[k] = -work.G[k];
    }
    if (converged) {
      code = FinalStep(Lb, Ub, work, Hinv, X);
      if (code == 0 && options.CheckFinalStep)
        KeepConvergedPointIfWorse(Func, Lb, Ub, Fmin, work, X);
      done = true;
    } else {
      double f1 = Fmin;
      code = DampedTrials(Func, Lb, Ub, Fmin, options, work, Hinv, X, f1);
      converged = ParametersConverged(work.X0, X, Lb, Ub, Tol);
      work.Lambda = std::max(kLambdaDecay * work.Lambda, kLambdaFloor);
      Fmin = f1;
    }
    // The limit is checked after every pass, the final one included: a run that converges on
    // its last allowed pass still reports the limit.
    ++pass;
    if (pass > MaxIter) {
      code = kCodeIterationLimit;
    }
  }
  return code;
}

}  // namespace optim
