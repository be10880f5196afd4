#include "core/fit/fit_driver.h"

#include "catalogue/models.h"
#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "core/fit/fit_weights.h"
#include "core/fit/five_pl_starts.h"
#include "core/fit/logit_log.h"
#include "core/fit/spline.h"
#include "core/report/format_fixed.h"
#include "core/report/report_statistics.h"

namespace core {

namespace {

double Flag(bool checked) { return checked ? 1.0 : 0.0; }

// The 4PL curve of a 5PL fit without a finite solution, as the report would read it.
AppState FourPlState(const AppState& state) {
  AppState fourPl = state;
  fourPl.CurveCode = kFourPlCode;
  fourPl.Params = state.FourPlWithoutFiniteFivePl;
  return fourPl;
}

// False after the notice of a 5PL without a finite solution.
bool FitModelCurve(AppState& state,
                   MessageBoxes& boxes,
                   const TVector& weights,
                   const catalogue::InitialParamsAnswers& answers) {
  const auto [bMin, bMax] = SelectCatalogueModel(state);
  // The weighted fit is the same problem with weights, so a 5PL fit gets the same starts.
  const CatalogueFitProblem problem{state.DataX,      state.DataY, weights,
                                    state.PointCount, bMin,        bMax};
  CatalogueFitOutcome outcome = FitCatalogueCurve(state.CurveCode, state.ModelOptions,
                                                  state.Estimates, problem, state.Params, answers);
  state.FitResult = outcome.Result;
  state.Start = outcome.Start;
  if (outcome.FourPlWithoutFiniteFivePl) {
    state.FourPlWithoutFiniteFivePl = std::move(*outcome.FourPlWithoutFiniteFivePl);
  }
  if (outcome.Fault) throw *outcome.Fault;
  if (Converged(outcome.Result)) return true;
  boxes.Show(Message{QStringLiteral("Info"), WithFitNote(NotConvergedText(), state),
                     MessageIcon::None, MessageButtons::Ok});
  return state.FourPlWithoutFiniteFivePl.empty();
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
      return FitModelCurve(state, boxes, weights, answers);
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
  state.Start = FitStart::Estimate;
  state.FourPlWithoutFiniteFivePl.clear();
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

QString NotConvergedText() { return QStringLiteral("程序计算时没有敛到预定的范围"); }

QString WithFitNote(const QString& message, const AppState& state) {
  if (state.FourPlWithoutFiniteFivePl.empty()) return message;
  const std::optional<double> r2 = RSquared(FourPlState(state));
  return message +
         QStringLiteral("\n五参数Logistic拟合没有有限的最优解；四参数Logistic拟合 r² = ") +
         (r2 ? FormatFixed(1, 5, *r2) : QStringLiteral("--------"));
}

}  // namespace core
