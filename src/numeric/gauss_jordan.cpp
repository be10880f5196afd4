#include <cmath>

#include "numeric/fmath.h"
#include "numeric/linear_solvers.h"

namespace numeric {

namespace {

// Absolute, not scaled by the matrix: a well-conditioned matrix of tiny entries counts as singular.
constexpr double kPivotThreshold = 2.220446049250313e-16;

struct Pivot {
  int row;
  int column;
  double value;
};

// Largest magnitude in rows and columns K..Ub, scanned row by row; ties keep the earliest entry.
Pivot FindPivot(const TMatrix& AInv, int K, int Ub) {
  Pivot pivot{K, K, AInv[K][K]};
  double largest = std::fabs(pivot.value);
  for (int i = K; i <= Ub; ++i) {
    for (int j = K; j <= Ub; ++j) {
      const double magnitude = std::fabs(AInv[i][j]);
      if (magnitude > largest) {
        largest = magnitude;
        pivot = {i, j, AInv[i][j]};
      }
    }
  }
  return pivot;
}

// One elimination step on the pivot already moved to (K, K): column K becomes the unit column
// and the eliminated values of the other rows are carried by F into the inverse.
void EliminateColumn(TMatrix& AInv, TVector& X, TVector& F, int K, int Lb, int Ub, double pivot) {
  for (int i = Lb; i <= Ub; ++i) {
    F[i] = i == K ? 0.0 : AInv[i][K];
    AInv[i][K] = i == K ? 1.0 : 0.0;
  }
  TVector& pivotRow = AInv[K];
  for (int j = Lb; j <= Ub; ++j) pivotRow[j] /= pivot;
  X[K] /= pivot;
  for (int i = Lb; i <= Ub; ++i) {
    if (i == K) continue;
    const double factor = F[i];
    TVector& row = AInv[i];
    for (int j = Lb; j <= Ub; ++j) row[j] -= factor * pivotRow[j];
    X[i] -= factor * X[K];
  }
}

}  // namespace

int GaussJordanSolve(
    const TMatrix& A, const TVector& B, int Lb, int Ub, TMatrix& AInv, TVector& X, double& Det) {
  CopyMatrixBlock(AInv, A, Lb, Lb, Ub, Ub);
  CopyVectorRange(X, B, Lb, Ub);
  Det = 1;
  TIntVector pivotRows;
  TIntVector pivotColumns;
  TVector F;
  NewIntVector(pivotRows, Ub);
  NewIntVector(pivotColumns, Ub);
  NewVector(F, Ub);

  for (int K = Lb; K <= Ub; ++K) {
    const Pivot pivot = FindPivot(AInv, K, Ub);
    if (std::fabs(pivot.value) < kPivotThreshold) return MatrixSingular;
    pivotRows[K] = pivot.row;
    pivotColumns[K] = pivot.column;
    Det *= pivot.value;
    if (pivot.row != K) {
      Det = -Det;
      ExchangeRows(pivot.row, K, AInv, Lb, Ub);
      SwapReals(X[pivot.row], X[K]);
    }
    if (pivot.column != K) {
      Det = -Det;
      ExchangeColumns(pivot.column, K, AInv, Lb, Ub);
    }
    EliminateColumn(AInv, X, F, K, Lb, Ub, pivot.value);
  }

  // A column exchange of A is a row exchange of its inverse and of the solution, and vice versa.
  for (int K = Ub; K >= Lb; --K) {
    if (pivotColumns[K] != K) {
      ExchangeRows(pivotColumns[K], K, AInv, Lb, Ub);
      SwapReals(X[pivotColumns[K]], X[K]);
    }
  }
  for (int K = Ub; K >= Lb; --K) {
    if (pivotRows[K] != K) ExchangeColumns(pivotRows[K], K, AInv, Lb, Ub);
  }
  return MatrixOk;
}

}  // namespace numeric
