// Shared by the curve and list tests: one fitted curve per curve type and option combination,
// with abscissas (in the fit's units) where the curve is steep enough to be inverted to near
// full precision.
#pragma once

#include <string>
#include <vector>

#include "catalogue/models.h"
#include "core/app_state.h"
#include "core/fit/spline.h"
#include "fit_test_support.h"

namespace core::testing {

struct CurveCase {
  std::string name;
  int code;
  TVector options;  // ModelOptions [0], [1]
  TVector params;
  std::vector<double> xs;
};

inline std::vector<CurveCase> CurveCases() {
  return {
      {"line", 0, {0, 0}, {0.1, 0.02}, {-3, 0, 5, 250}},
      {"logit-log line", 101, {0, 0}, {-1.5, 0.9, 0, 0}, {-1, 0.5, 2}},
      {"quadratic", 2, {2, 0}, {0.1, 0.05, 0.002}, {0.5, 5, 40}},
      {"cubic", 2, {3, 0}, {0.1, 0.5, -0.05, 0.001}, {-2, 1, 20, 45}},
      {"exponential with constant", 5, {1, 0}, {0.1, 2, 0.3}, {0.5, 2, 6}},
      {"exponential without constant", 5, {0, 0}, {0, 2, 0.3}, {0.5, 2, 6}},
      {"Hill", 10, {0, 0}, {2.5, 40, 1.7}, {5, 40, 200}},
      {"logistic", 11, {0, 0}, {0, 2.5, 0.8, 3}, {1, 4, 7}},
      {"logistic with constant", 11, {1, 0}, {0.1, 2.5, 0.8, 3}, {1, 4, 7}},
      {"logistic general form", 11, {0, 1}, {0, 2.5, 0.8, 3, 1.3}, {1, 4, 7}},
      {"logistic general form with constant", 11, {1, 1}, {0.1, 2.5, 0.8, 3, 1.3}, {1, 4, 7}},
      {"four-parameter logistic", 13, {0, 0}, {2.8, 1.2, 150, 0.05}, {5, 150, 2000}},
      {"five-parameter logistic", 14, {0, 0}, {2.8, 1.2, 150, 0.05, 0.7}, {5, 150, 2000}},
      {"cubic spline", 100, {0, 0}, {}, {0.5, 1.5, 4, 9}},
  };
}

inline AppState StateFor(const CurveCase& c) {
  AppState state;
  state.CurveCode = c.code;
  numeric::NewVector(state.ModelOptions, 4);
  state.ModelOptions[0] = c.options[0];
  state.ModelOptions[1] = c.options[1];
  state.Params = c.params;
  if (c.code == 13 || c.code == 14) catalogue::SelectModel(c.code, state.ModelOptions);
  if (c.code == 101) state.ZeroDoseMean = 2.0;
  if (c.code == 100) {
    SetPoints(state, {{0, 0.05}, {1, 0.3}, {2, 0.6}, {5, 1.4}, {10, 2.2}});
    BuildSpline(state);
  }
  return state;
}

}  // namespace core::testing
