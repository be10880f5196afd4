/*
 * The sizing routines discard old contents and leave zeros; the others work on elements that must
 * already exist. Exchanges and copies over an empty range (Ub < Lb) do nothing.
 */
#include "numeric/matrices.h"

#include <cstddef>

#include "numeric/fmath.h"

namespace numeric {

// Widened before adding 1, so the largest int cannot overflow; Ub = 3 gives 4 zeros.
void NewVector(TVector& V, int Ub) { V.assign(Ub < 0 ? 0 : static_cast<std::size_t>(Ub) + 1, 0.0); }

void NewIntVector(TIntVector& V, int Ub) {
  V.assign(Ub < 0 ? 0 : static_cast<std::size_t>(Ub) + 1, 0);
}

// Row by row, so that a matrix sized before keeps its storage and nothing is allocated.
void NewMatrix(TMatrix& M, int Ub1, int Ub2) {
  if (Ub1 < 0 || Ub2 < 0) {
    // This destroys the rows with their storage, so the next sizing allocates them again.
    M.clear();
    return;
  }
  M.resize(static_cast<std::size_t>(Ub1) + 1);
  for (TVector& row : M) row.assign(static_cast<std::size_t>(Ub2) + 1, 0.0);
}

void ExchangeRows(int I, int K, TMatrix& A, int Lb, int Ub) {
  for (int j = Lb; j <= Ub; ++j) SwapReals(A[I][j], A[K][j]);
}

void ExchangeColumns(int I, int K, TMatrix& A, int Lb, int Ub) {
  for (int r = Lb; r <= Ub; ++r) SwapReals(A[r][I], A[r][K]);
}

void CopyVectorRange(TVector& Dest, const TVector& Source, int Lb, int Ub) {
  for (int i = Lb; i <= Ub; ++i) Dest[i] = Source[i];
}

void CopyMatrixBlock(TMatrix& Dest, const TMatrix& Source, int Lb1, int Lb2, int Ub1, int Ub2) {
  for (int i = Lb1; i <= Ub1; ++i) {
    for (int j = Lb2; j <= Ub2; ++j) Dest[i][j] = Source[i][j];
  }
}

double VectorMinimum(const TVector& V, int Lb, int Ub) {
  // Read before the loop, so Lb must be valid even when Ub < Lb. A NaN here is returned; later
  // ones are skipped.
  double minimum = V[Lb];
  for (int i = Lb + 1; i <= Ub; ++i) {
    if (V[i] < minimum) minimum = V[i];
  }
  return minimum;
}

double VectorMaximum(const TVector& V, int Lb, int Ub) {
  double maximum = V[Lb];
  for (int i = Lb + 1; i <= Ub; ++i) {
    if (V[i] > maximum) maximum = V[i];
  }
  return maximum;
}

}  // namespace numeric
