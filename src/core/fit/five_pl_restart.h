// The five-parameter logistic's second start. From its estimate step's starting values the fit
// of some ordinary standard curves sends a line search to trial points so far outside the data's
// scale that a residual overflows, and the fit ends in an arithmetic fault where the
// four-parameter curve fits the same data well. Started instead from the four-parameter solution
// (with n = 1 the same curve), the same fit often converges; where it runs off again, the fault
// stands.
#pragma once

#include <functional>

#include "core/fit/estimate_settings.h"
#include "numeric/matrices.h"

namespace core {

// A fit of the catalogue's selected model into params: with init the model's estimate step puts
// the starting values there first (with the estimate settings given), without it the fit starts
// from params as they are. Returns the catalogue's result code; an arithmetic fault either leaves
// its flags raised or is thrown as numeric::ArithmeticFault.
using CatalogueFit =
    std::function<int(bool init, const EstimateSettings& estimates, numeric::TVector& params)>;

// The objective those fits minimise, at params, computed from the fit's own data.
using CatalogueObjective = std::function<double(const numeric::TVector& params)>;

struct CatalogueFitOutcome {
  int result = 0;            // the catalogue's result code of the fit that stands
  bool fourPlStart = false;  // that fit was the five-parameter fit from the four-parameter solution
};

// Runs fit with the estimate step for the model selected for curveCode, and throws
// numeric::ArithmeticFault when it faulted. For the five-parameter logistic (code 14), a fit that
// faults or does not converge (result below -1) is followed by the four-parameter fit of the same
// data and, from its A, B, C, D and n = 1, the five-parameter fit again without the estimate step;
// that fit stands when it converges (result -1 or above) without a fault to finite parameters
// whose objective is no larger than at its start. Otherwise the first fit's outcome stands: its
// fault is thrown, or its parameters and result come back. The four-parameter estimate never asks
// for initial parameters, and the five-parameter model is selected again on return.
CatalogueFitOutcome FitWithFourPlRestart(int curveCode,
                                         const numeric::TVector& modelOptions,
                                         const EstimateSettings& estimates,
                                         numeric::TVector& params,
                                         const CatalogueFit& fit,
                                         const CatalogueObjective& objective);

}  // namespace core
