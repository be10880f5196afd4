// What each model unit hands to the registry: its parameter range, option setter, value,
// analytic derivatives and estimate step. A model is added by writing its unit and one line in
// the registry's table (model_table.cpp); no other model is touched.
#pragma once

#include "engine/model_batch.h"
#include "engine/nonlinear_fit.h"
#include "numeric/matrices.h"

namespace catalogue {

using numeric::TMatrix;
using numeric::TVector;

struct ModelOperations {
  int (*LowParamIndex)();
  int (*HighParamIndex)();
  // Reads the unit's elements of the option vector; nullptr for a model without options.
  void (*SetOptions)(const TVector& Options);
  // Back to the unit's options at program start; nullptr for a model without options.
  void (*ResetOptions)();
  engine::TModelFunc Value;
  engine::TModelDerivProc Derivatives;
  // The linear models fit here completely (B and V receive the fit); the others write initial
  // estimates into B. X and Y may come back reordered. Returns 0 or an error code.
  int (*Estimate)(TVector& X, TVector& Y, int N, TVector& B, TMatrix& V);
  // True when the estimate only starts the nonlinear least squares.
  bool Nonlinear;
  // Value and Derivatives at all points of a fit in one call; nullptr for a model without.
  const engine::TModelBatch* Batch;
  // Whether finite parameters B describe a curve of the model (for the logistic curves a
  // positive midpoint); nullptr for a model whose every finite parameter vector does.
  bool (*InDomain)(const TVector& B);
  // Value(X, B), with Derivatives(Value, X, Value(X, B), B, D) into D, in one call: what the two
  // compute alike (the logistics' power) computed once, the results bit for bit theirs. It
  // throws where Derivatives does. nullptr for a model without.
  double (*ValueAndDerivatives)(double X, const TVector& B, TVector& D);
};

// The model's estimate step, from its first question to the user on (ShowParam).
int RunEstimate(
    const ModelOperations& model, TVector& X, TVector& Y, int N, TVector& B, TMatrix& V);

// The operations registered for Code, or nullptr when no model has that code.
const ModelOperations* FindModel(int Code);
// Calls every registered unit's ResetOptions.
void ResetModelOptions();

}  // namespace catalogue
