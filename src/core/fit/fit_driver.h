// The fit driver: turns the prepared data into the fitted curve of the chosen curve code.
#pragma once

#include <QString>

#include "catalogue/initial_params.h"
#include "core/app_state.h"
#include "core/fit/catalogue_fit_run.h"
#include "core/message_boxes.h"

namespace core {

// Builds ModelOptions from the left panel's inputs: the polynomial's degree from the curve
// item, the constant-term and general-form check boxes as 1.0 or 0.0. Last index 4.
TVector CurveModelOptions(int curveCode, const CalcInputs& inputs);

// What a catalogue fit runs with besides the data: the bounds of every parameter.
struct CatalogueFitLimits {
  TVector BMin;
  TVector BMax;
};

// Selects the catalogue model of state.CurveCode with the options of state.Inputs (into
// state.ModelOptions), sizes state.Params for it and returns the limits of its fit: every
// fitted parameter within +-kParamBound.
CatalogueFitLimits SelectCatalogueModel(AppState& state);

// Fits the curve of state.CurveCode: the spline (100), the logit-log line (101) or a catalogue
// model, weighted as state.Inputs.Weight says, its estimate step run with state.Estimates (and
// nothing that an earlier fit left in the catalogue), and records the points it fitted in
// FitPoints. A catalogue model is fitted by FitCatalogueCurve (five_pl_starts.h): a nonlinear
// fit must end at a usable curve to count as converged, and the 5PL has three starts (Start
// tells which one's fit stands).
// False only after a message: the logit-log line abandoned, weights that cannot be formed (the
// spline with any weighting, a point without a weight), or a 5PL that has no finite solution
// (FourPlWithoutFiniteFivePl; its not-converged notice carries the line that says so). A
// catalogue fit that did not converge otherwise (result below -1) shows the "Info" box and still
// returns true, with Params as the catalogue left them. Arithmetic faults surface as
// numeric::ArithmeticFault.
// With state.Estimates.AskInitialParams the estimate step shows its estimates to the user: it takes
// initialParams, the answers to its questions so far, and where it reaches a question without
// one, the fit stops with catalogue::InitialParamsWanted (before any message box). Only the
// estimate's fit asks: the 5PL's other starts never do.
bool FitCurve(AppState& state,
              MessageBoxes& boxes,
              const catalogue::InitialParamsAnswers& initialParams = {});

// "程序计算时没有敛到预定的范围"
QString NotConvergedText();

// message, and under it, when the state's 5PL has no finite solution, the line that says so
// with the 4PL's r²: "五参数Logistic拟合没有有限的最优解；四参数Logistic拟合 r² = 0.98474".
QString WithFitNote(const QString& message, const AppState& state);

}  // namespace core
