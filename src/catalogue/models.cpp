#include "catalogue/models.h"

#include <cmath>

#include "catalogue/model_operations.h"
#include "numeric/arithmetic_fault.h"

namespace catalogue {

namespace {

thread_local ModelsState g_state;

// What every operation answers for a code that no model has: no parameters beyond index 0, a
// zero curve, and a failed fit.
constexpr int kNoModelResult = -1;

const ModelOperations* SelectedModel() { return FindModel(g_state.ModelCode); }

}  // namespace

ModelsState& ModelsStateInstance() { return g_state; }

int RunEstimate(
    const ModelOperations& model, TVector& X, TVector& Y, int N, TVector& B, TMatrix& V) {
  g_state.QuestionsReached = 0;
  return model.Estimate(X, Y, N, B, V);
}

void ResetModels() {
  g_state = {};
  ResetModelOptions();
}

void SelectModel(int Code, const TVector& Options) {
  g_state.ModelCode = Code;
  const ModelOperations* model = SelectedModel();
  if (model != nullptr && model->SetOptions != nullptr) model->SetOptions(Options);
}

int LowParamIndex() {
  const ModelOperations* model = SelectedModel();
  return model != nullptr ? model->LowParamIndex() : 0;
}

int HighParamIndex() {
  const ModelOperations* model = SelectedModel();
  return model != nullptr ? model->HighParamIndex() : 0;
}

double ModelValue(double X, const TVector& B) {
  const ModelOperations* model = SelectedModel();
  return model != nullptr ? model->Value(X, B) : 0.0;
}

void ModelDerivatives(engine::TModelFunc F, double X, double Y, const TVector& B, TVector& D) {
  const ModelOperations* model = SelectedModel();
  if (model != nullptr) model->Derivatives(F, X, Y, B, D);
}

int EstimateParams(TVector& X, TVector& Y, int N, TVector& B, TMatrix& V) {
  const ModelOperations* model = SelectedModel();
  return model != nullptr ? RunEstimate(*model, X, Y, N, B, V) : kNoModelResult;
}

int FitSelectedModel(TVector& X,
                     TVector& Y,
                     int N,
                     bool Init,
                     int MaxIter,
                     double Tol,
                     TVector& B,
                     const TVector& BMin,
                     const TVector& BMax,
                     TMatrix& V,
                     const optim::MarquardtOptions& Options) {
  const ModelOperations* model = SelectedModel();
  if (model == nullptr) return kNoModelResult;
  // A fault inside the estimate step abandons the fit where it happened: the optimiser must not
  // start from the non-numbers it left. Flags raised before this call are the caller's.
  const bool faultedBefore = numeric::FaultFlagsRaised();
  int result = Init ? RunEstimate(*model, X, Y, N, B, V) : 0;
  if (!faultedBefore) numeric::ThrowIfFaulted();
  if (model->Nonlinear && MaxIter > 0 && result == 0) {
    // The unit's own functions go to the driver directly: ModelValue would only dispatch to
    // them again at every point.
    result = engine::FitNonlinear(model->Value, model->Derivatives, X, Y, N, model->LowParamIndex(),
                                  model->HighParamIndex(), MaxIter, Tol, B, BMin, BMax, V,
                                  model->Batch, Options);
  }
  return result;
}

double ModelObjective(int Code,
                      const TVector& X,
                      const TVector& Y,
                      const TVector& W,
                      int N,
                      const TVector& B,
                      const TVector& BMin,
                      const TVector& BMax) {
  const ModelOperations* model = FindModel(Code);
  if (model == nullptr) return engine::MaxObjective;
  return engine::NonlinearObjective(model->Value, X, Y, W, N, model->LowParamIndex(),
                                    model->HighParamIndex(), BMin, BMax, B, model->Batch);
}

double ModelObjectiveSlope(int Code,
                           const TVector& X,
                           const TVector& Y,
                           const TVector& W,
                           int N,
                           const TVector& B,
                           const TVector& BMin,
                           const TVector& BMax,
                           TVector& G,
                           TMatrix& H) {
  const ModelOperations* model = FindModel(Code);
  if (model == nullptr) return engine::MaxObjective;
  return engine::NonlinearObjectiveSlope(model->Value, model->Derivatives, X, Y, W, N,
                                         model->LowParamIndex(), model->HighParamIndex(), BMin,
                                         BMax, B, G, H, model->Batch);
}

bool ParametersInDomain(int Code, const TVector& B) {
  const ModelOperations* model = FindModel(Code);
  if (model == nullptr) return false;
  const int high = model->HighParamIndex();
  if (static_cast<int>(B.size()) <= high) return false;
  for (int k = model->LowParamIndex(); k <= high; ++k) {
    if (!std::isfinite(B[k])) return false;
  }
  return model->InDomain == nullptr || model->InDomain(B);
}

}  // namespace catalogue
