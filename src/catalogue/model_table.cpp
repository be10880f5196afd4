// The registry's table: every model code and the unit that implements it. A new model is one
// more line here.
#include <array>

#include "catalogue/fithill.h"
#include "catalogue/fitiexpo.h"
#include "catalogue/fitlin.h"
#include "catalogue/fitlogis.h"
#include "catalogue/fitpoly.h"
#include "catalogue/logis2.h"
#include "catalogue/logis3.h"
#include "catalogue/model_operations.h"

namespace catalogue {

namespace {

struct RegisteredModel {
  int Code;
  const ModelOperations* Operations;
};

constexpr std::array kRegisteredModels = {
    RegisteredModel{0, &kLineModel},
    RegisteredModel{2, &kPolynomialModel},
    RegisteredModel{5, &kIncreasingExponentialModel},
    RegisteredModel{10, &kHillModel},
    RegisteredModel{11, &kLogisticModel},
    RegisteredModel{13, &kFourParameterLogisticModel},
    RegisteredModel{14, &kFiveParameterLogisticModel},
};

// Indexed by code, so that the per-point dispatch of the model value is a single load.
constexpr int kCodeLimit = 15;

constexpr std::array<const ModelOperations*, kCodeLimit> ModelsByCode() {
  std::array<const ModelOperations*, kCodeLimit> byCode{};
  for (const RegisteredModel& model : kRegisteredModels) byCode[model.Code] = model.Operations;
  return byCode;
}

constexpr std::array<const ModelOperations*, kCodeLimit> kModelsByCode = ModelsByCode();

}  // namespace

const ModelOperations* FindModel(int Code) {
  return Code >= 0 && Code < kCodeLimit ? kModelsByCode[Code] : nullptr;
}

void ResetModelOptions() {
  for (const RegisteredModel& model : kRegisteredModels) {
    if (model.Operations->ResetOptions != nullptr) model.Operations->ResetOptions();
  }
}

}  // namespace catalogue
