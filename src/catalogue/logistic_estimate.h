// The initial estimates shared by the four- and five-parameter logistic models: asymptotes from
// the response range widened by the margins, then slope B and midpoint C from a least-squares
// line in log-log form. Parameters (A, B, C, D[, n]) = (B0, B1, B2, B3[, B4]).
#pragma once

#include "numeric/matrices.h"

namespace catalogue {

enum class LogisticKind { FourParameter, FiveParameter };

// Writes the estimates into B[0..3] (and B[4] = 0.5 for the five-parameter curve). Throws
// numeric::ArithmeticFault when the data cannot give a slope: fewer than two distinct
// positive X among the points that can be linearised.
void EstimateLogisticCurve(const numeric::TVector& X,
                           const numeric::TVector& Y,
                           int N,
                           numeric::TVector& B,
                           LogisticKind Kind);

}  // namespace catalogue
