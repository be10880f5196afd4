// Model code 11, the logistic curve in exponential form,
//   Y = B0 + (B1 - B0) / (1 + exp(-B2 X + B3))        (plain form)
//   Y = B0 + (B1 - B0) / (1 + exp(-B2 X + B3))^B4     (general form).
// Option [0] (flag) fits the constant term B0, the lower asymptote; without it B0 is held at 0
// and left out of the value. Option [1] (flag) selects the general form.
#pragma once

#include "catalogue/model_operations.h"

namespace catalogue {

struct LogisticOptions {
  bool ConstantTerm = false;
  bool GeneralForm = false;
};

LogisticOptions& LogisticOptionsInstance();

extern const ModelOperations kLogisticModel;

// Ascending X by selection sort, each Y travelling with its X. The first of equal smallest
// values is taken, so ties keep a reproducible order.
void SortPointsByX(TVector& X, TVector& Y, int N);

}  // namespace catalogue
