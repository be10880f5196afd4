// Where the fit that stands started: from the model's estimate step (every curve type), or, for
// the five-parameter logistic, from the four-parameter solution of the same data or its mirror.
#pragma once

#include <QString>

#include "numeric/matrices.h"

namespace core {

enum class FitStart {
  Estimate,
  FourPl,        // (A, B, C, D) of the 4PL fit, n = 1
  FourPlMirror,  // (D, -B, C, A) of the 4PL fit, n = 1: the same curve on the other branch
};

// The JSON's words: "estimate", "fourPl", "fourPlMirror".
QString FitStartName(FitStart start);

// The five-parameter start (FourPl or FourPlMirror) from the four-parameter solution (A, B, C, D).
numeric::TVector FivePlStart(const numeric::TVector& fourPl, FitStart start);

}  // namespace core
