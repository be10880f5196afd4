// A fitted curve set up directly, without the fitter, for the plot and report tests: the curve
// code, its parameters and options, and the points at 1..N as the data reading leaves them.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "core/app_state.h"

namespace core::testing {

struct Point {
  double x, y;
};

inline AppState FittedState(int curveCode,
                            std::vector<double> params,
                            std::vector<double> options,
                            std::initializer_list<Point> points) {
  AppState state;
  state.CurveCode = curveCode;
  state.Params = std::move(params);
  state.ModelOptions = std::move(options);
  state.ModelOptions.resize(5, 0.0);
  state.PointCount = static_cast<int>(points.size());
  state.DataX.assign(state.PointCount + 1, 0.0);
  state.DataY.assign(state.PointCount + 1, 0.0);
  int i = 0;
  for (const Point& p : points) {
    ++i;
    state.DataX[i] = p.x;
    state.DataY[i] = p.y;
  }
  return state;
}

}  // namespace core::testing
