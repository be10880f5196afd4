// Linear least squares: the straight line in closed form from five sums, and the polynomial as a
// linear model in the powers of X solved by singular value decomposition. Each returns 0 or an
// error code and leaves B and V untouched on failure. Points occupy indices 1..N.
#pragma once

#include "numeric/matrices.h"

namespace engine {

using numeric::TMatrix;
using numeric::TVector;

// The first data index of every sum over points; fixed at 1.
inline constexpr int FirstPointIndex = 1;

int FitLine(const TVector& X, const TVector& Y, int N, TVector& B, TMatrix& V);
int FitLineWeighted(
    const TVector& X, const TVector& Y, const TVector& W, int N, TVector& B, TMatrix& V);
int FitPolynomial(const TVector& X, const TVector& Y, int N, int Deg, TVector& B, TMatrix& V);
// The polynomial minimising sum W[i] (Y[i] - P(X[i]))^2 (every weight finite and positive); V is
// (A^T W A)^+. Its arithmetic is not FitPolynomial's with weights of 1.
int FitPolynomialWeighted(
    const TVector& X, const TVector& Y, const TVector& W, int N, int Deg, TVector& B, TMatrix& V);
// Least squares of Y = B[0] + sum_k B[k] U[k][i] (k = 1..Nvar, U[k] indexed by point 1..N).
int LinearModelSvd(const TMatrix& U, const TVector& Y, int N, int Nvar, TVector& B, TMatrix& V);

}  // namespace engine
