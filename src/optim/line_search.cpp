#include "optim/line_search.h"

#include "numeric/matrices.h"

namespace optim {

namespace {

thread_local LineSearchState lineSearchState;

}  // namespace

LineSearchState& LineSearchStateInstance() { return lineSearchState; }

double LineFunction(double R) {
  LineSearchState& state = lineSearchState;
  const double* start = state.Start.data();
  const double* direction = state.Direction.data();
  double* trial = state.Trial.data();
  for (int k = state.Lb; k <= state.Ub; ++k) {
    trial[k] = start[k] + R * direction[k];
  }
  return state.Func(state.Trial);
}

int LineMinimize(TObjectiveFunc Func,
                 TVector& X,
                 const TVector& DeltaX,
                 int Lb,
                 int Ub,
                 int MaxIter,
                 double Tol,
                 double& Fmin,
                 const double* StartValue) {
  LineSearchState& state = lineSearchState;
  // Re-sizing keeps the vectors' capacity, so repeated searches over one range allocate nothing.
  numeric::NewVector(state.Start, Ub);
  numeric::NewVector(state.Direction, Ub);
  numeric::NewVector(state.Trial, Ub);
  state.Lb = Lb;
  state.Ub = Ub;
  state.Func = Func;
  numeric::CopyVectorRange(state.Start, X, Lb, Ub);
  numeric::CopyVectorRange(state.Direction, DeltaX, Lb, Ub);

  double r = 0.0;
  const int code = GoldenSectionSearch(LineFunction, MaxIter, r, 0.0, 1.0, Tol, Fmin, StartValue);
  if (code == 0) {
    for (int k = Lb; k <= Ub; ++k) {
      X[k] = X[k] + r * DeltaX[k];
    }
  }
  return code;
}

}  // namespace optim
