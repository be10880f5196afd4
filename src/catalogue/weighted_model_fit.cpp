#include "catalogue/weighted_model_fit.h"

#include "catalogue/model_operations.h"
#include "catalogue/models.h"
#include "engine/linear_fit.h"
#include "engine/nonlinear_fit.h"
#include "numeric/arithmetic_fault.h"

namespace catalogue {

namespace {

constexpr int kLineCode = 0;
constexpr int kNoModelResult = -1;

int FitLinearModelWeighted(
    const TVector& X, const TVector& Y, const TVector& W, int N, TVector& B, TMatrix& V) {
  // Every linear model other than code 0 ends in the polynomial fit, so registering another kind
  // of linear model needs its own branch here.
  if (ModelsStateInstance().ModelCode == kLineCode)
    return engine::FitLineWeighted(X, Y, W, N, B, V);
  return engine::FitPolynomialWeighted(X, Y, W, N, HighParamIndex(), B, V);
}

}  // namespace

int FitSelectedModelWeighted(const TVector& X,
                             const TVector& Y,
                             const TVector& W,
                             int N,
                             bool Init,
                             int MaxIter,
                             double Tol,
                             TVector& B,
                             const TVector& BMin,
                             const TVector& BMax,
                             TMatrix& V,
                             const optim::MarquardtOptions& Options) {
  const ModelOperations* model = FindModel(ModelsStateInstance().ModelCode);
  if (model == nullptr) return kNoModelResult;
  if (!model->Nonlinear) return Init ? FitLinearModelWeighted(X, Y, W, N, B, V) : 0;
  // As in the unweighted entry, a fault inside the estimate step abandons the fit there.
  const bool faultedBefore = numeric::FaultFlagsRaised();
  int result = 0;
  if (Init) {
    TVector x = X, y = Y;
    result = RunEstimate(*model, x, y, N, B, V);
  }
  if (!faultedBefore) numeric::ThrowIfFaulted();
  if (MaxIter > 0 && result == 0) {
    result = engine::FitNonlinearWeighted(model->Value, model->Derivatives, X, Y, W, N,
                                          model->LowParamIndex(), model->HighParamIndex(), MaxIter,
                                          Tol, B, BMin, BMax, V, model->Batch, Options);
  }
  return result;
}

}  // namespace catalogue
