// How the elements of the option vector are read: a flag is on when its element is exactly 1.0;
// an integer option is its element rounded to the nearest integer, halves to the even neighbour.
#pragma once

#include <optional>

#include "numeric/matrices.h"

namespace catalogue {

// Element Index of Options, 0.0 when the vector is shorter (the application leaves the elements
// a model does not read at 0).
double OptionElement(const numeric::TVector& Options, int Index);
bool FlagOption(const numeric::TVector& Options, int Index);
// The rounded element, or nothing when it is not a number or lies outside the 32-bit range.
std::optional<int> IntegerOption(const numeric::TVector& Options, int Index);

}  // namespace catalogue
