// Dense solvers: Gauss-Jordan elimination with full pivoting, and the singular value
// decomposition (Golub-Reinsch) with its zeroing and least-squares solve.
#pragma once

#include "numeric/matrices.h"

namespace numeric {

inline constexpr int MatrixOk = 0;
inline constexpr int MatrixSingular = -1;  // a pivot below 2.220446049250313e-16 in magnitude

// AInv := A^-1, X := solution of A X = B, Det := det A, all over Lb..Ub. A and B are read only.
int GaussJordanSolve(const TMatrix& A,
                     const TVector& B,
                     int Lb,
                     int Ub,
                     TMatrix& AInv,
                     TVector& X,
                     double& Det);

// A (rows Lb..Ub1, columns Lb..Ub2) is replaced by U; A = U diag(S) V^T. Returns 0, or -k when
// singular value k did not converge in 30 iterations.
int SingularValueDecompose(TMatrix& A, int Lb, int Ub1, int Ub2, TVector& S, TMatrix& V);
void ZeroSmallSingularValues(TVector& S, int Lb, int Ub, double Tol);
void SingularValueSolve(const TMatrix& U,
                        const TVector& S,
                        const TMatrix& V,
                        const TVector& B,
                        int Lb,
                        int Ub1,
                        int Ub2,
                        TVector& X);

}  // namespace numeric
