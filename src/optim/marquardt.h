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
using THessianProc = void (*)(TObjectiveFunc Func,
                              const TVector& B,
                              int Lb,
                              int Ub,
                              TVector& G,
                              TMatrix& H);
// A function of one variable, for the line search.
using TLineFunc = double (*)(double R);

int Marquardt(TObjectiveFunc Func,
              THessianProc HessProc,
              TVector& X,
              int Lb,
              int Ub,
              int MaxIter,
              double Tol,
              double& Fmin,
              TMatrix& Hinv);

int LineMinimize(TObjectiveFunc Func,
                 TVector& X,
                 const TVector& DeltaX,
                 int Lb,
                 int Ub,
                 int MaxIter,
                 double Tol,
                 double& Fmin);

int GoldenSectionSearch(TLineFunc F1,
                        int MaxIter,
                        double& Rmin,
                        double A,
                        double B,
                        double Tol,
                        double& Fmin);

void BracketMinimum(TLineFunc F1,
                    double& A,
                    double& B,
                    double& C,
                    double& Fa,
                    double& Fb,
                    double& Fc);

bool ParametersConverged(const TVector& X0, const TVector& X, int Lb, int Ub, double Tol);

}  // namespace optim
