// The single door to the regression models: model codes, the selected model, dispatch of value,
// derivatives and estimates, and the fit entry. Codes: 0 line, 2 polynomial, 5 increasing
// exponential, 10 Hill, 11 logistic (exponential form), 13 four-parameter logistic, 14
// five-parameter logistic. Result codes: 0 success, -1 singular, -2 damping too large, -3
// iteration limit, or the negative index of a singular value that did not converge.
#pragma once

#include <cstddef>
#include <span>

#include "catalogue/initial_params.h"
#include "engine/nonlinear_fit.h"
#include "numeric/matrices.h"

namespace catalogue {

using numeric::TMatrix;
using numeric::TVector;

struct ModelsState {
  int ModelCode = 0;              // set by SelectModel
  double UpperMargin = 0.05;      // fraction of the Y range added above max Y (upper asymptote)
  double LowerMargin = 0.05;      // fraction of the Y range taken below min Y (lower asymptote)
  bool AskInitialParams = false;  // estimate steps show their estimates (ShowParam)
  // While a fit runs that asks: the user's answers so far, one per question in order, and the
  // questions its estimate step has reached.
  std::span<const InitialParamsAnswer> InitialParamsAnswers;
  std::size_t QuestionsReached = 0;
};

// The selection, the initial-estimate settings and every model unit's options are kept per
// thread: a fit, and every later evaluation of its curve through ModelValue, runs on the thread
// that selected the model, so that plates fit on several threads at once.
ModelsState& ModelsStateInstance();
// Back to program start (on the calling thread): registry state and every model unit's options
// at their defaults.
void ResetModels();

void SelectModel(int Code, const TVector& Options);
int LowParamIndex();
int HighParamIndex();
double ModelValue(double X, const TVector& B);
void ModelDerivatives(engine::TModelFunc F, double X, double Y, const TVector& B, TVector& D);
// X and Y are not const: the logistic estimate sorts the caller's points by X.
int EstimateParams(TVector& X, TVector& Y, int N, TVector& B, TMatrix& V);
// Options are the minimiser's (optim::MarquardtOptions; its standard run by default).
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
                     const optim::MarquardtOptions& Options = {});

// The objective that the fit entry (FitSelectedModel, or FitSelectedModelWeighted when W is not
// empty) minimises with the nonlinear driver for the model of Code, at B, over the points 1..N of
// these data: computed from them, whatever model is selected and whatever the last fit left in
// the engine. A model with options takes the options it was last selected with; a code that no
// model has gives engine::MaxObjective.
double ModelObjective(int Code,
                      const TVector& X,
                      const TVector& Y,
                      const TVector& W,
                      int N,
                      const TVector& B,
                      const TVector& BMin,
                      const TVector& BMax);

// The same objective with its slope at B (engine::NonlinearObjectiveSlope): G half the gradient
// and H = J^T W J over Low..High of the model of Code, written where the objective is finite and
// below engine::MaxObjective. A code that no model has gives engine::MaxObjective.
double ModelObjectiveSlope(int Code,
                           const TVector& X,
                           const TVector& Y,
                           const TVector& W,
                           int N,
                           const TVector& B,
                           const TVector& BMin,
                           const TVector& BMax,
                           TVector& G,
                           TMatrix& H);

// Whether B describes a curve of the model of Code: every fitted parameter finite and, for the
// models with a domain of their own, inside it (the logistic curves' midpoint C and the Hill
// curve's K positive, the five-parameter curve's asymmetry n positive).
bool ParametersInDomain(int Code, const TVector& B);

}  // namespace catalogue
