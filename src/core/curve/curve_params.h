// Reading the fitted curve's parameters and options without trusting their sizes: a curve that
// was never fitted (or fitted for another code) has shorter vectors than the code needs.
#pragma once

#include <cstddef>

#include "core/app_state.h"

namespace core {

inline bool HasParams(const AppState& state, int lastIndex) {
  return state.Params.size() > static_cast<std::size_t>(lastIndex);
}

// A flag option counts as on when its element equals exactly 1.0; a missing element is off.
inline bool OptionOn(const AppState& state, int index) {
  return state.ModelOptions.size() > static_cast<std::size_t>(index) &&
         state.ModelOptions[index] == 1.0;
}

// The polynomial's degree option: 2 selects the quadratic, anything else the cubic.
inline bool QuadraticSelected(const AppState& state) {
  return !state.ModelOptions.empty() && state.ModelOptions[0] == 2.0;
}

}  // namespace core
