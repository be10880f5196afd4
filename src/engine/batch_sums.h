// The objective's squared residuals and the Gauss-Newton sums of the batch path, each term in
// the arithmetic of the per-point loops and each sum in the order of the points, so that the
// batch path adds up exactly what the per-point path adds up.
#pragma once

#include "numeric/matrices.h"

namespace engine {

// Squares[i] = (Y[i] - Values[i])^2, times Weights[i] when Weights is not null, for
// i < Padded (a multiple of the widest vector).
void SquaredResiduals(
    const double* Y, const double* Values, const double* Weights, int Padded, double* Squares);

// The sum of those squares over i < N, added in the order of i, as the per-point loop adds
// them (the squares of each vector are formed while the sum of the previous ones goes on).
double SumOfSquaredResiduals(
    const double* Y, const double* Values, const double* Weights, int N, int Padded);

// G[k] = -sum_i w_i D_k(i) R(i) and H[k][l] = sum_i w_i D_k(i) D_l(i) over points i < N for
// Lb <= k <= l <= Ub (H mirrored below the diagonal), where D_k(i) = Columns[k * Padded + i],
// R(i) = Y[i] - YCalc[i] and w_i = Weights[i], or 1 without weights (then no multiplication by
// it). 0 <= Ub - Lb < 8.
void AccumulateColumns(const double* Columns,
                       int Padded,
                       int N,
                       const double* Y,
                       const double* YCalc,
                       const double* Weights,
                       int Lb,
                       int Ub,
                       numeric::TVector& G,
                       numeric::TMatrix& H);

}  // namespace engine
