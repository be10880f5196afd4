// The initial estimates shared by the four- and five-parameter logistic models: asymptotes from
// the response range widened by the margins, then slope B and midpoint C from a least-squares
// line in log-log form. Parameters (A, B, C, D[, n]) = (B0, B1, B2, B3[, B4]).
#pragma once

#include "numeric/matrices.h"

namespace catalogue {

enum class LogisticKind { FourParameter, FiveParameter };

// Writes the estimates into B[0..3] (and B[4] = 0.5 for the five-parameter curve). Only points
// with X > 0 and a response strictly between the asymptotes enter the line. Throws
// numeric::ArithmeticFault when the data cannot give a curve: fewer than two distinct X among
// those points, or a slope of zero or a midpoint that overflows.
void EstimateLogisticCurve(const numeric::TVector& X,
                           const numeric::TVector& Y,
                           int N,
                           numeric::TVector& B,
                           LogisticKind Kind);

}  // namespace catalogue
