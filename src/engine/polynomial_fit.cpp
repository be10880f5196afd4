#include <cmath>

#include "engine/linear_fit.h"
#include "numeric/fmath.h"
#include "numeric/linear_solvers.h"
#include "numeric/matrices.h"

namespace engine {

int FitPolynomial(const TVector& X, const TVector& Y, int N, int Deg, TVector& B, TMatrix& V) {
  // Powers by repeated multiplication: exact for integral X and free of the power function's
  // fallbacks for negative X.
  TMatrix u;
  numeric::NewMatrix(u, Deg, N);
  for (int i = FirstPointIndex; i <= N; ++i) {
    for (int k = 1; k <= Deg; ++k) {
      u[k][i] = k == 1 ? X[i] : u[k - 1][i] * X[i];
    }
  }
  return LinearModelSvd(u, Y, N, Deg, B, V);
}

namespace {

// The least-squares solution of the design A (rows 0..N-1, columns 0..Nvar) and right-hand side
// b, by singular value decomposition: B the minimum-norm solution, V = (A^T A)^+. A and b are
// consumed.
int SolveDesignSvd(TMatrix& a, const TVector& b, int N, int Nvar, TVector& B, TMatrix& V) {
  TVector s;
  TVector q;
  TMatrix vs;
  numeric::NewVector(s, Nvar);
  numeric::NewVector(q, Nvar);
  numeric::NewMatrix(vs, Nvar, Nvar);
  const int code = numeric::SingularValueDecompose(a, 0, N - 1, Nvar, s, vs);
  if (code != 0) {
    return code;
  }
  // Directions the data cannot determine drop out: B is the minimum-norm solution and V gets
  // no contribution from them.
  numeric::ZeroSmallSingularValues(s, 0, Nvar, N * numeric::RealEpsilon);
  numeric::SingularValueSolve(a, s, vs, b, 0, N - 1, Nvar, B);

  for (int k = 0; k <= Nvar; ++k) {
    q[k] = s[k] > 0.0 ? 1.0 / (s[k] * s[k]) : 0.0;
  }
  // (A^T A)^+ = Vs diag(1 / S^2) Vs^T
  for (int i = 0; i <= Nvar; ++i) {
    for (int j = 0; j <= i; ++j) {
      double sum = 0.0;
      for (int k = 0; k <= Nvar; ++k) {
        sum += vs[i][k] * vs[j][k] * q[k];
      }
      V[i][j] = sum;
      V[j][i] = sum;
    }
  }
  return 0;
}

}  // namespace

int LinearModelSvd(const TMatrix& U, const TVector& Y, int N, int Nvar, TVector& B, TMatrix& V) {
  // Design matrix: row r holds point r + 1, column 0 the constant term.
  TMatrix a;
  TVector b;
  numeric::NewMatrix(a, N - 1, Nvar);
  numeric::NewVector(b, N - 1);
  for (int i = FirstPointIndex; i <= N; ++i) {
    const int r = i - FirstPointIndex;
    b[r] = Y[i];
    a[r][0] = 1.0;
    for (int j = 1; j <= Nvar; ++j) {
      a[r][j] = U[j][i];
    }
  }
  return SolveDesignSvd(a, b, N, Nvar, B, V);
}

int FitPolynomialWeighted(
    const TVector& X, const TVector& Y, const TVector& W, int N, int Deg, TVector& B, TMatrix& V) {
  // Each row of the design and of the right-hand side scaled by sqrt(w): the unweighted least
  // squares of the scaled system minimise sum w r^2, and (A^T A)^+ of the scaled design is
  // (A^T W A)^+ of the plain one.
  TMatrix a;
  TVector b;
  numeric::NewMatrix(a, N - 1, Deg);
  numeric::NewVector(b, N - 1);
  for (int i = FirstPointIndex; i <= N; ++i) {
    const int r = i - FirstPointIndex;
    const double root = std::sqrt(W[i]);
    double power = 1.0;
    for (int k = 0; k <= Deg; ++k) {
      a[r][k] = root * power;
      power *= X[i];
    }
    b[r] = root * Y[i];
  }
  return SolveDesignSvd(a, b, N, Deg, B, V);
}

}  // namespace engine
