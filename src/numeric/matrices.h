// Vectors and matrices sized by their last index (Ub + 1 elements, 0..Ub), and element-wise
// utilities over explicit inclusive index ranges. No routine checks its bounds against the
// sizes: the caller guarantees them.
#pragma once

#include <cstdint>
#include <vector>

namespace numeric {

using TVector = std::vector<double>;
using TIntVector = std::vector<int32_t>;
using TMatrix = std::vector<TVector>;  // row i is a TVector; element (i, j) is M[i][j]

void NewVector(TVector& V, int Ub);            // Ub < 0 empties V; otherwise Ub + 1 zeros
void NewIntVector(TIntVector& V, int Ub);      // the same for integers
void NewMatrix(TMatrix& M, int Ub1, int Ub2);  // either bound < 0 empties M

void ExchangeRows(int I, int K, TMatrix& A, int Lb, int Ub);
void ExchangeColumns(int I, int K, TMatrix& A, int Lb, int Ub);
void CopyVectorRange(TVector& Dest, const TVector& Source, int Lb, int Ub);
// Note the order: both lower bounds first, then both upper bounds.
void CopyMatrixBlock(TMatrix& Dest, const TMatrix& Source, int Lb1, int Lb2, int Ub1, int Ub2);
double VectorMinimum(const TVector& V, int Lb, int Ub);  // ties keep the earliest element
double VectorMaximum(const TVector& V, int Lb, int Ub);

}  // namespace numeric
