// Shared by the fit driver, curve and list tests: an application state with data points at
// 1..N, and the reset of the process-wide numeric state between tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

#include "catalogue/models.h"
#include "core/app_state.h"
#include "numeric/arithmetic_fault.h"
#include "numeric/fmath.h"

namespace core::testing {

class FitStateTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { Restart(); }

  static void Restart() {
    catalogue::ResetModels();
    numeric::FmathStateInstance() = {};
    numeric::ClearFaultFlags();
  }
};

// Points at 1..N as the data reading leaves them (index 0 unused).
inline void SetPoints(AppState& state, std::initializer_list<std::pair<double, double>> points) {
  numeric::NewVector(state.DataX, static_cast<int>(points.size()));
  numeric::NewVector(state.DataY, static_cast<int>(points.size()));
  state.PointCount = 0;
  for (const auto& [x, y] : points) {
    ++state.PointCount;
    state.DataX[state.PointCount] = x;
    state.DataY[state.PointCount] = y;
  }
}

// Points y = f(x) at the given x.
inline void SetCurvePoints(AppState& state,
                           const std::vector<double>& xs,
                           const std::function<double(double)>& f) {
  numeric::NewVector(state.DataX, static_cast<int>(xs.size()));
  numeric::NewVector(state.DataY, static_cast<int>(xs.size()));
  state.PointCount = static_cast<int>(xs.size());
  for (int k = 1; k <= state.PointCount; ++k) {
    state.DataX[k] = xs[k - 1];
    state.DataY[k] = f(xs[k - 1]);
  }
}

}  // namespace core::testing
