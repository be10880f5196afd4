// The fit driver: turns the prepared data into the fitted curve of the chosen curve code.
#pragma once

#include "catalogue/initial_params.h"
#include "core/app_state.h"
#include "core/message_boxes.h"

namespace core {

// Fixed settings of every catalogue fit.
inline constexpr double kParamBound = 1000000;  // every parameter within +-kParamBound
inline constexpr int kMaxIterations = 4000;
inline constexpr double kFitTolerance = 0.001;

// Builds ModelOptions from the left panel's inputs: the polynomial's degree from the curve
// item, the constant-term and general-form check boxes as 1.0 or 0.0. Last index 4.
TVector CurveModelOptions(int curveCode, const CalcInputs& inputs);

// What a catalogue fit runs with besides the data: the bounds of every parameter and the
// storage of the covariance.
struct CatalogueFitLimits {
  TVector BMin;
  TVector BMax;
  TMatrix V;
};

// Selects the catalogue model of state.CurveCode with the options of state.Inputs (into
// state.ModelOptions), sizes state.Params for it and returns the limits of its fit: every
// fitted parameter within +-kParamBound.
CatalogueFitLimits SelectCatalogueModel(AppState& state);

// Fits the curve of state.CurveCode: the spline (100), the logit-log line (101) or a catalogue
// model, weighted as state.Inputs.Weight says, its estimate step run with state.Estimates (and
// nothing that an earlier fit left in the catalogue), and records the points it fitted in
// FitPoints.
// False only after an error box: the logit-log line abandoned, or weights that cannot be formed
// (the spline with any weighting, a point without a weight). A catalogue fit
// that did not converge (result below -1) shows the "Info" box and still returns true, with
// Params as the catalogue left them. Arithmetic faults surface as numeric::ArithmeticFault. A
// five-parameter fit that faults or does not converge gets a second start from the
// four-parameter solution (FitWithFourPlRestart); FourPlStart tells when that fit stands.
// With state.Estimates.AskInitialParams the estimate step shows its estimates to the user: it takes
// initialParams, the answers to its questions so far, and where it reaches a question without
// one, the fit stops with catalogue::InitialParamsWanted (before any message box).
bool FitCurve(AppState& state,
              MessageBoxes& boxes,
              const catalogue::InitialParamsAnswers& initialParams = {});

}  // namespace core
