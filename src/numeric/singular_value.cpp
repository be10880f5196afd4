#include <cmath>

#include "numeric/fmath.h"
#include "numeric/linear_solvers.h"

namespace numeric {

namespace {

constexpr int kMaxIterations = 30;

class MathErrorStateKeeper {
 public:
  MathErrorStateKeeper() : m_saved(FmathStateInstance()) {}
  ~MathErrorStateKeeper() { FmathStateInstance() = m_saved; }
  MathErrorStateKeeper(const MathErrorStateKeeper&) = delete;
  MathErrorStateKeeper& operator=(const MathErrorStateKeeper&) = delete;

 private:
  FmathState m_saved;
};

// (t + anorm) = anorm with the sum rounded to double: the split and cancellation tests depend on
// it, and wider intermediate precision would keep iterating on values already negligible.
bool NegligibleAgainst(double t, double anorm) {
  volatile double sum = t + anorm;
  return sum == anorm;
}

// Rotates columns j and i of M over rows Lb..Ub: M[r][j] := M[r][j]·c + M[r][i]·s,
// M[r][i] := M[r][i]·c − M[r][j]·s.
void RotateColumns(TMatrix& M, int j, int i, double c, double s, int Lb, int Ub) {
  for (int r = Lb; r <= Ub; ++r) {
    const double y = M[r][j];
    const double z = M[r][i];
    M[r][j] = y * c + z * s;
    M[r][i] = z * c - y * s;
  }
}

// Householder reflection from the left that zeroes column i below the diagonal (rows i..Ub1)
// and is applied to columns i+1..Ub2. Returns the new diagonal element.
double ReflectColumn(TMatrix& A, int i, int Ub1, int Ub2) {
  double scale = 0;
  for (int k = i; k <= Ub1; ++k) scale += std::fabs(A[k][i]);
  if (scale == 0) return 0;
  double s = 0;
  for (int k = i; k <= Ub1; ++k) {
    A[k][i] /= scale;
    s += A[k][i] * A[k][i];
  }
  const double f = A[i][i];
  const double g = -TransferSign(std::sqrt(s), f);
  const double h = f * g - s;
  A[i][i] = f - g;
  for (int j = i + 1; j <= Ub2; ++j) {
    double t = 0;
    for (int k = i; k <= Ub1; ++k) t += A[k][i] * A[k][j];
    const double factor = t / h;
    for (int k = i; k <= Ub1; ++k) A[k][j] += factor * A[k][i];
  }
  for (int k = i; k <= Ub1; ++k) A[k][i] *= scale;
  return scale * g;
}

// Householder reflection from the right that zeroes row i beyond the superdiagonal (columns
// i+1..Ub2) and is applied to rows i+1..Ub1, with R[i+1..Ub2] as work space. Returns the new
// superdiagonal element.
double ReflectRow(TMatrix& A, int i, int Ub1, int Ub2, TVector& R) {
  const int l = i + 1;
  TVector& rowI = A[i];
  double scale = 0;
  for (int k = l; k <= Ub2; ++k) scale += std::fabs(rowI[k]);
  if (scale == 0) return 0;
  double s = 0;
  for (int k = l; k <= Ub2; ++k) {
    rowI[k] /= scale;
    s += rowI[k] * rowI[k];
  }
  const double f = rowI[l];
  const double g = -TransferSign(std::sqrt(s), f);
  const double h = f * g - s;
  rowI[l] = f - g;
  for (int k = l; k <= Ub2; ++k) R[k] = rowI[k] / h;
  for (int j = l; j <= Ub1; ++j) {
    TVector& rowJ = A[j];
    double t = 0;
    for (int k = l; k <= Ub2; ++k) t += rowJ[k] * rowI[k];
    for (int k = l; k <= Ub2; ++k) rowJ[k] += t * R[k];
  }
  for (int k = l; k <= Ub2; ++k) rowI[k] *= scale;
  return scale * g;
}

// Householder bidiagonalisation: diagonal into S, superdiagonal into R (R[Lb] stays 0). Rows
// beyond Ub1 have nothing to reflect, so a wide matrix gets zeros at the end of S. Returns the
// norm estimate anorm that the negligibility tests compare against.
double Bidiagonalise(TMatrix& A, int Lb, int Ub1, int Ub2, TVector& S, TVector& R) {
  double anorm = 0;
  for (int i = Lb; i <= Ub2; ++i) {
    S[i] = i <= Ub1 ? ReflectColumn(A, i, Ub1, Ub2) : 0;
    const double superdiagonal = i <= Ub1 && i != Ub2 ? ReflectRow(A, i, Ub1, Ub2, R) : 0;
    anorm = MaxReal(std::fabs(S[i]) + std::fabs(R[i]), anorm);
    if (i != Ub2) R[i + 1] = superdiagonal;
  }
  return anorm;
}

// Accumulates the right-hand transformations into V.
void AccumulateRight(const TMatrix& A, int Lb, int Ub2, const TVector& R, TMatrix& V) {
  int l = Ub2 + 1;
  double g = 0;
  for (int i = Ub2; i >= Lb; --i) {
    if (i != Ub2) {
      if (g != 0) {
        // Two divisions rather than a product, against underflow.
        for (int j = l; j <= Ub2; ++j) V[j][i] = (A[i][j] / A[i][l]) / g;
        for (int j = l; j <= Ub2; ++j) {
          double t = 0;
          for (int k = l; k <= Ub2; ++k) t += A[i][k] * V[k][j];
          for (int k = l; k <= Ub2; ++k) V[k][j] += t * V[k][i];
        }
      }
      for (int j = l; j <= Ub2; ++j) {
        V[i][j] = 0;
        V[j][i] = 0;
      }
    }
    V[i][i] = 1;
    g = R[i];
    l = i;
  }
}

// Accumulates the left-hand transformations into A, which becomes U.
void AccumulateLeft(TMatrix& A, int Lb, int Ub1, int Ub2, const TVector& S) {
  const int mn = MinInt(Ub1, Ub2);
  for (int i = mn; i >= Lb; --i) {
    const int l = i + 1;
    const double g = S[i];
    if (i != Ub2) {
      for (int j = l; j <= Ub2; ++j) A[i][j] = 0;
    }
    if (g != 0) {
      if (i != mn) {
        for (int j = l; j <= Ub2; ++j) {
          double t = 0;
          for (int k = l; k <= Ub1; ++k) t += A[k][i] * A[k][j];
          const double f = (t / A[i][i]) / g;
          for (int k = i; k <= Ub1; ++k) A[k][j] += f * A[k][i];
        }
      }
      for (int j = i; j <= Ub1; ++j) A[j][i] /= g;
    } else {
      for (int j = i; j <= Ub1; ++j) A[j][i] = 0;
    }
    A[i][i] += 1;
  }
}

// Split test for singular value k: scanning down from k, the first l whose superdiagonal R[l] is
// negligible (rows and columns l..k then form an independent block), or whose S[l-1] is, in
// which case cancel is set and R[l] must be chased off first. R[Lb] is 0 by construction, so the
// scan ends at Lb without testing it, and S[Lb-1] is never read.
int FindSplit(const TVector& S, const TVector& R, int Lb, int k, double anorm, bool& cancel) {
  for (int l = k; l > Lb; --l) {
    if (NegligibleAgainst(std::fabs(R[l]), anorm)) {
      cancel = false;
      return l;
    }
    if (NegligibleAgainst(std::fabs(S[l - 1]), anorm)) {
      cancel = true;
      return l;
    }
  }
  cancel = false;
  return Lb;
}

// Chases the superdiagonal element R[l] away when S[l-1] is negligible.
void CancelSuperdiagonal(
    TMatrix& A, int Lb, int Ub1, TVector& S, TVector& R, int l, int k, double anorm) {
  double c = 0;
  double s = 1;
  for (int i = l; i <= k; ++i) {
    const double f = s * R[i];
    R[i] = c * R[i];
    if (NegligibleAgainst(std::fabs(f), anorm)) break;
    const double g = S[i];
    const double h = Hypotenuse(f, g);
    S[i] = h;
    c = g / h;
    s = -f / h;
    RotateColumns(A, l - 1, i, c, s, Lb, Ub1);
  }
}

// One implicitly shifted QR sweep over rows and columns l..k of the bidiagonal form.
void QrSweep(
    TMatrix& A, int Lb, int Ub1, int Ub2, TVector& S, TVector& R, TMatrix& V, int l, int k) {
  const double z0 = S[k];
  double x = S[l];
  double y = S[k - 1];
  double g = R[k - 1];
  double h = R[k];
  double f = 0.5 * ((z0 + g) / h * ((g - z0) / y) + y / h - h / y);
  g = Hypotenuse(f, 1);
  f = (y / (f + TransferSign(g, f)) - h) * (h / x) + (x - z0 * (z0 / x));
  double c = 1;
  double s = 1;
  for (int j = l; j <= k - 1; ++j) {
    const int i = j + 1;
    g = R[i];
    y = S[i];
    h = s * g;
    g = c * g;
    double z = Hypotenuse(f, h);
    R[j] = z;
    c = f / z;
    s = h / z;
    f = x * c + g * s;
    g = g * c - x * s;
    h = y * s;
    y = y * c;
    RotateColumns(V, j, i, c, s, Lb, Ub2);
    z = Hypotenuse(f, h);
    S[j] = z;
    if (z != 0) {
      c = f / z;
      s = h / z;
    }
    f = c * g + s * y;
    x = c * y - s * g;
    RotateColumns(A, j, i, c, s, Lb, Ub1);
  }
  R[l] = 0;
  R[k] = f;
  S[k] = x;
}

}  // namespace

int SingularValueDecompose(TMatrix& A, int Lb, int Ub1, int Ub2, TVector& S, TMatrix& V) {
  // Hypotenuse clears the math error state on entry; the solvers leave it as the caller had it.
  const MathErrorStateKeeper keeper;
  TVector R;
  NewVector(R, Ub2);
  const double anorm = Bidiagonalise(A, Lb, Ub1, Ub2, S, R);
  AccumulateRight(A, Lb, Ub2, R, V);
  AccumulateLeft(A, Lb, Ub1, Ub2, S);

  for (int k = Ub2; k >= Lb; --k) {
    for (int its = 0;; ++its) {
      bool cancel = false;
      const int l = FindSplit(S, R, Lb, k, anorm, cancel);
      if (cancel) CancelSuperdiagonal(A, Lb, Ub1, S, R, l, k, anorm);
      if (l == k) {
        if (S[k] < 0) {
          S[k] = -S[k];
          for (int r = Lb; r <= Ub2; ++r) V[r][k] = -V[r][k];
        }
        break;
      }
      if (its == kMaxIterations) return k == 0 ? SvdNotConvergedAtZero : -k;
      QrSweep(A, Lb, Ub1, Ub2, S, R, V, l, k);
    }
  }
  return MatrixOk;
}

void ZeroSmallSingularValues(TVector& S, int Lb, int Ub, double Tol) {
  const double threshold = VectorMaximum(S, Lb, Ub) * Tol;
  for (int i = Lb; i <= Ub; ++i) {
    if (S[i] < threshold) S[i] = 0;
  }
}

void SingularValueSolve(const TMatrix& U,
                        const TVector& S,
                        const TMatrix& V,
                        const TVector& B,
                        int Lb,
                        int Ub1,
                        int Ub2,
                        TVector& X) {
  TVector w;
  NewVector(w, Ub2);
  for (int j = Lb; j <= Ub2; ++j) {
    if (S[j] <= 0) continue;
    double t = 0;
    for (int i = Lb; i <= Ub1; ++i) t += U[i][j] * B[i];
    w[j] = t / S[j];
  }
  for (int j = Lb; j <= Ub2; ++j) {
    double t = 0;
    for (int k = Lb; k <= Ub2; ++k) t += V[j][k] * w[k];
    X[j] = t;
  }
}

}  // namespace numeric
