// The line search's state (one per thread) and its function of one variable. Every LineMinimize
// call rebuilds the state; the golden-section search then reaches the objective through
// LineFunction, a plain function pointer with no captured context.
#pragma once

#include "numeric/matrices.h"
#include "optim/marquardt.h"

namespace optim {

struct LineSearchState {
  TVector Start;      // the point the search started from, over Lb..Ub; 0 below Lb
  TVector Direction;  // the search direction, over Lb..Ub; 0 below Lb
  TVector Trial;      // Start + R * Direction, handed to Func; 0 below Lb
  int Lb = 0;
  int Ub = -1;
  TObjectiveFunc Func = nullptr;
};

// One instance per thread, so that fits run on several threads at once; tests reset it with
// `LineSearchStateInstance() = {}`.
LineSearchState& LineSearchStateInstance();

// Func(Start + R * Direction), the trial point built in the state's Trial vector.
double LineFunction(double R);

}  // namespace optim
