#include "core/fit/fit_driver.h"

#include "catalogue/models.h"
#include "catalogue/weighted_model_fit.h"
#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "core/fit/estimate_settings.h"
#include "core/fit/fit_weights.h"
#include "core/fit/five_pl_restart.h"
#include "core/fit/logit_log.h"
#include "core/fit/spline.h"

namespace core {

namespace {

double Flag(bool checked) { return checked ? 1.0 : 0.0; }

void FitCatalogueModel(AppState& state,
                       MessageBoxes& boxes,
                       const TVector& weights,
                       const catalogue::InitialParamsAnswers& answers) {
  auto [bMin, bMax, v] = SelectCatalogueModel(state);
  // The weighted fit goes through the same door, so a 5PL fit gets the same second start.
  const auto fit = [&](bool init, const EstimateSettings& estimates, TVector& params) {
    const ScopedEstimateSettings installed(estimates, answers);
    return weights.empty()
               ? catalogue::FitSelectedModel(state.DataX, state.DataY, state.PointCount, init,
                                             kMaxIterations, kFitTolerance, params, bMin, bMax, v)
               : catalogue::FitSelectedModelWeighted(state.DataX, state.DataY, weights,
                                                     state.PointCount, init, kMaxIterations,
                                                     kFitTolerance, params, bMin, bMax, v);
  };
  const auto objective = [&](const TVector& params) {
    return catalogue::ModelObjective(state.CurveCode, state.DataX, state.DataY, weights,
                                     state.PointCount, params, bMin, bMax);
  };
  const CatalogueFitOutcome outcome = FitWithFourPlRestart(
      state.CurveCode, state.ModelOptions, state.Estimates, state.Params, fit, objective);
  state.FitResult = outcome.result;
  state.FourPlStart = outcome.fourPlStart;
  if (!Converged(outcome.result)) {
    boxes.Show(Message{QStringLiteral("Info"), QStringLiteral("程序计算时没有敛到预定的范围"),
                       MessageIcon::None, MessageButtons::Ok});
  }
}

// The points as the fit saw them, for the statistics computed at its solution later.
void RecordFitPoints(AppState& state, const TVector& weights) {
  state.FitPoints.resize(state.PointCount);
  for (int k = 1; k <= state.PointCount; ++k) {
    state.FitPoints[k - 1] = {state.DataX[k], state.DataY[k], weights.empty() ? 1.0 : weights[k]};
  }
}

bool FitPreparedCurve(AppState& state,
                      MessageBoxes& boxes,
                      TVector& weights,
                      const catalogue::InitialParamsAnswers& answers) {
  switch (state.CurveCode) {
    case kSplineCode:
      BuildSpline(state);
      return true;
    case kLogitLogCode:
      return FitLogitLog(state, boxes, weights);
    default:
      FitCatalogueModel(state, boxes, weights, answers);
      return true;
  }
}

}  // namespace

TVector CurveModelOptions(int curveCode, const CalcInputs& inputs) {
  TVector options;
  numeric::NewVector(options, 4);
  switch (curveCode) {
    case kPolynomialCode:
      options[0] = inputs.CurveItem + 1;  // item 1 "二次曲线回归" is degree 2, item 2 degree 3
      break;
    case kIncreasingExponentialCode:
      options[0] = Flag(inputs.ConstantTerm);
      break;
    case kLogisticCode:
      options[1] = Flag(inputs.GeneralForm);
      options[0] = Flag(inputs.ConstantTerm);
      break;
    default:
      break;
  }
  return options;
}

CatalogueFitLimits SelectCatalogueModel(AppState& state) {
  state.ModelOptions = CurveModelOptions(state.CurveCode, state.Inputs);
  catalogue::SelectModel(state.CurveCode, state.ModelOptions);
  const int high = catalogue::HighParamIndex();
  CatalogueFitLimits limits;
  numeric::NewVector(state.Params, high);
  numeric::NewVector(limits.BMin, high);
  numeric::NewVector(limits.BMax, high);
  numeric::NewMatrix(limits.V, high, high);
  for (int k = catalogue::LowParamIndex(); k <= high; ++k) {
    limits.BMin[k] = -kParamBound;
    limits.BMax[k] = kParamBound;
  }
  return limits;
}

bool FitCurve(AppState& state,
              MessageBoxes& boxes,
              const catalogue::InitialParamsAnswers& initialParams) {
  state.FitResult = 0;
  state.FourPlStart = false;
  state.FitPoints.clear();
  TVector weights;
  if (const std::optional<QString> refusal = FormFitWeights(state, weights)) {
    boxes.Show(ErrorMessage(*refusal));
    return false;
  }
  if (!FitPreparedCurve(state, boxes, weights, initialParams)) return false;
  RecordFitPoints(state, weights);
  return true;
}

}  // namespace core
