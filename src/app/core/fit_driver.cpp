#include "app/core/fit_driver.h"

#include "app/core/five_pl_restart.h"
#include "app/core/logit_log.h"
#include "app/core/spline.h"
#include "catalogue/models.h"

namespace core {

namespace {

constexpr int kPolynomialCode = 2;
constexpr int kIncreasingExponentialCode = 5;
constexpr int kLogisticCode = 11;
constexpr int kSplineCode = 100;
constexpr int kLogitLogCode = 101;

double Flag(bool checked) { return checked ? 1.0 : 0.0; }

void FitCatalogueModel(AppState& state, MessageBoxes& boxes) {
  state.ModelOptions = CurveModelOptions(state.CurveCode, state.Inputs);
  catalogue::SelectModel(state.CurveCode, state.ModelOptions);
  const int low = catalogue::LowParamIndex();
  const int high = catalogue::HighParamIndex();
  TVector bMin, bMax;
  TMatrix v;
  numeric::NewVector(state.Params, high);
  numeric::NewVector(bMin, high);
  numeric::NewVector(bMax, high);
  numeric::NewMatrix(v, high, high);
  for (int k = low; k <= high; ++k) {
    bMin[k] = -kParamBound;
    bMax[k] = kParamBound;
  }
  const CatalogueFitOutcome outcome = FitWithFourPlRestart(
      state.CurveCode, state.ModelOptions, state.Params, [&](bool init, TVector& params) {
        return catalogue::FitSelectedModel(state.DataX, state.DataY, state.PointCount, init,
                                           kMaxIterations, kFitTolerance, params, bMin, bMax, v);
      });
  state.FitResult = outcome.result;
  state.FourPlStart = outcome.fourPlStart;
  if (outcome.result < -1) {
    boxes.Show(Message{QStringLiteral("Info"), QStringLiteral("程序计算时没有敛到预定的范围"),
                       MessageIcon::None, MessageButtons::Ok});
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

bool FitCurve(AppState& state, MessageBoxes& boxes) {
  state.FitResult = 0;
  state.FourPlStart = false;
  switch (state.CurveCode) {
    case kSplineCode:
      BuildSpline(state);
      return true;
    case kLogitLogCode:
      return FitLogitLog(state, boxes);
    default:
      FitCatalogueModel(state, boxes);
      return true;
  }
}

}  // namespace core
