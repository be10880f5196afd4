// Marquardt's method: Gauss-Newton damped by lambda on the Hessian's diagonal, each damped step
// refined by a golden-section line search. Result codes: 0 converged; -1 a damped or final system
// was singular; -2 lambda rose above 1000; -3 the pass limit or a line search's 100 steps.
#pragma once

#include "numeric/matrices.h"

namespace optim {

using numeric::TMatrix;
using numeric::TVector;

// The quantity minimised, at parameters B.
using TObjectiveFunc = double (*)(const TVector& B);
// Writes a gradient into G[Lb..Ub] and a Hessian into H[Lb..Ub][Lb..Ub] at B.
using THessianProc =
    void (*)(TObjectiveFunc Func, const TVector& B, int Lb, int Ub, TVector& G, TMatrix& H);
// A function of one variable, for the line search.
using TLineFunc = double (*)(double R);

// The work of one run, sized at its start. A caller that runs the minimiser many times keeps
// one and hands it to every run, so that only the first allocates.
struct MarquardtWork {
  TVector X0;      // the point at the start of the pass
  TVector G;       // the negated gradient half, -G of the Hessian procedure
  TVector DeltaX;  // the solution of the damped (or final undamped) system
  TMatrix H;       // the Hessian procedure's H at X0
  TMatrix A;       // H with its diagonal damped by (1 + lambda)
  double Lambda = 0;
};

// How a run of the minimiser may differ from its standard one, which these defaults give.
struct MarquardtOptions {
  // The line search's relative tolerance on the step length.
  double LineSearchTolerance = 0.01;
  // Whether the final full Gauss-Newton step, otherwise taken unseen, must not raise the
  // objective: where it does (or leaves the bounds), the run ends where it converged.
  bool CheckFinalStep = false;
  // Whether each line search takes the objective at its start as the value the run already has
  // there instead of evaluating it again: the same search, one evaluation fewer.
  bool ReuseStartValue = false;
};

// Minimises Func over X[Lb..Ub] (start in, result out; the rest of X untouched). Fmin is the value
// of the last accepted line search; Hinv (at least Ub x Ub) receives the inverse of the undamped
// Hessian where convergence was detected, X the full Gauss-Newton step taken from there.
// Converged means every parameter passed ParametersConverged, followed by one more pass.
// Requires Lb <= Ub.
int Marquardt(TObjectiveFunc Func,
              THessianProc HessProc,
              TVector& X,
              int Lb,
              int Ub,
              int MaxIter,
              double Tol,
              double& Fmin,
              TMatrix& Hinv);

// The same with the caller's work and options.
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
              const MarquardtOptions& options = {});

// Minimises Func(X + r DeltaX) over r by golden section from 0 and 1 and moves X to the best
// point (not moved on failure; Fmin written in both cases). The trial points hold 0 below Lb.
// Returns 0, or -3 after MaxIter golden-section steps. StartValue, when given, is Func(X), which
// the search then takes instead of evaluating it.
int LineMinimize(TObjectiveFunc Func,
                 TVector& X,
                 const TVector& DeltaX,
                 int Lb,
                 int Ub,
                 int MaxIter,
                 double Tol,
                 double& Fmin,
                 const double* StartValue = nullptr);

// Brackets a minimum from A and B, then shrinks the bracket by golden sections until its width
// is at most Tol (at least sqrt(RealEpsilon)) times |X1| + |X2|, the inner abscissae. Returns 0,
// or -3 when that took more than MaxIter steps; Rmin and Fmin are the best point either way.
// ValueAtA, when given, is F1(A).
int GoldenSectionSearch(TLineFunc F1,
                        int MaxIter,
                        double& Rmin,
                        double A,
                        double B,
                        double Tol,
                        double& Fmin,
                        const double* ValueAtA = nullptr);

// Steps downhill from the lower of A and B by growing golden-ratio steps until the value rises:
// on return A <= C, B lies between them and Fb <= Fa, Fb <= Fc. There is no step limit; an
// abscissa that overflows raises numeric::ArithmeticFault. With AKnown, Fa holds F1(A) on entry.
void BracketMinimum(TLineFunc F1,
                    double& A,
                    double& B,
                    double& C,
                    double& Fa,
                    double& Fb,
                    double& Fc,
                    bool AKnown = false);

// True when |X[k] - X0[k]| < max(Tol |X0[k]|, Tol) for every k in Lb..Ub: a relative tolerance,
// absolute for parameters below 1 in magnitude. Index Lb is tested even when Lb > Ub.
bool ParametersConverged(const TVector& X0, const TVector& X, int Lb, int Ub, double Tol);

}  // namespace optim
