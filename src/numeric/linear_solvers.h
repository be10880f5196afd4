// Dense solvers: Gauss-Jordan elimination with full pivoting, and the singular value
// decomposition (Golub-Reinsch) with its zeroing and least-squares solve.
#pragma once

#include <limits>

#include "numeric/matrices.h"

namespace numeric {

inline constexpr int MatrixOk = 0;
inline constexpr int MatrixSingular = -1;  // a pivot below 2.220446049250313e-16 in magnitude
// SingularValueDecompose with Lb = 0: singular value 0 did not converge (-0 would read as success).
// The lowest singular value never iterates, since its superdiagonal element is zero by
// construction; the distinct code keeps the failure visible should that ever change.
inline constexpr int SvdNotConvergedAtZero = std::numeric_limits<int>::min();

// AInv := A^-1, X := solution of A X = B, Det := det A, all over Lb..Ub. A and B are read only.
int GaussJordanSolve(
    const TMatrix& A, const TVector& B, int Lb, int Ub, TMatrix& AInv, TVector& X, double& Det);

// A (rows Lb..Ub1, columns Lb..Ub2) is replaced by U; A = U diag(S) V^T. Returns 0, or -k when
// singular value k did not converge in 30 iterations (SvdNotConvergedAtZero for k = 0). Fewer rows
// than columns are allowed: then at least Ub2 - Ub1 singular values are 0, and only the columns of
// U with a non-zero singular value are orthonormal.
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
