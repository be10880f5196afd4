#include <array>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

#include "numeric/linear_solvers.h"

namespace numeric {

namespace {

// Absolute, not scaled by the matrix: a well-conditioned matrix of tiny entries counts as singular.
constexpr double kPivotThreshold = 2.220446049250313e-16;

// The systems of the fits have at most this order; they are solved with the order known at
// compile time, on the stack, with the loops unrolled. Larger ones take the same code with the
// order known at run time and the work on the heap. The operations are the same either way.
constexpr int kLargestFixedOrder = 8;

// The working copy of one solve over Lb..Ub, indexed from 0: the matrix being inverted in
// place, dense and row by row, the right-hand side becoming the solution, and the pivot
// bookkeeping. Fixed is the order when known at compile time, 0 otherwise.
template <int Fixed>
class Work {
 public:
  Work(const TMatrix& A, const TVector& B, int Lb, int Ub)
      : m_lb(Lb), m_n(Ub >= Lb ? Ub - Lb + 1 : 0) {
    if constexpr (Fixed == 0) {
      const auto n = static_cast<std::size_t>(m_n);
      m_a.resize(n * n);
      m_x.resize(n);
      m_f.resize(n);
      m_rows.resize(n);
      m_columns.resize(n);
    }
    for (int i = 0; i < Order(); ++i) {
      const double* row = A[m_lb + i].data() + m_lb;
      for (int j = 0; j < Order(); ++j) At(i, j) = row[j];
      X(i) = B[m_lb + i];
    }
  }

  constexpr int Order() const {
    if constexpr (Fixed > 0) return Fixed;
    return m_n;
  }
  double& At(int i, int j) { return m_a[i * Order() + j]; }
  double& X(int i) { return m_x[i]; }
  double& F(int i) { return m_f[i]; }
  int& PivotRow(int k) { return m_rows[k]; }
  int& PivotColumn(int k) { return m_columns[k]; }

  void SwapRows(int I, int K) {
    for (int j = 0; j < Order(); ++j) std::swap(At(I, j), At(K, j));
  }
  void SwapColumns(int I, int K) {
    for (int r = 0; r < Order(); ++r) std::swap(At(r, I), At(r, K));
  }

  // The caller's AInv and X over Lb..Ub receive the working values.
  void CopyOut(TMatrix& AInv, TVector& Solution) {
    for (int i = 0; i < Order(); ++i) {
      double* row = AInv[m_lb + i].data() + m_lb;
      for (int j = 0; j < Order(); ++j) row[j] = At(i, j);
      Solution[m_lb + i] = X(i);
    }
  }

 private:
  template <typename T, int Size>
  using Storage = std::conditional_t<(Size > 0), std::array<T, Size>, std::vector<T>>;

  int m_lb;
  int m_n;
  Storage<double, Fixed * Fixed> m_a;
  Storage<double, Fixed> m_x;
  Storage<double, Fixed> m_f;
  Storage<int, Fixed> m_rows;
  Storage<int, Fixed> m_columns;
};

struct Pivot {
  int row;
  int column;
  double value;
};

// Largest magnitude in rows and columns K..n-1, scanned row by row; ties keep the earliest entry.
template <typename W>
Pivot FindPivot(W& w, int K) {
  Pivot pivot{K, K, w.At(K, K)};
  double largest = std::fabs(pivot.value);
  for (int i = K; i < w.Order(); ++i) {
    for (int j = K; j < w.Order(); ++j) {
      const double magnitude = std::fabs(w.At(i, j));
      if (magnitude > largest) {
        largest = magnitude;
        pivot = {i, j, w.At(i, j)};
      }
    }
  }
  return pivot;
}

// One elimination step on the pivot already moved to (K, K): column K becomes the unit column
// and the eliminated values of the other rows are carried by F into the inverse.
template <typename W>
void EliminateColumn(W& w, int K, double pivot) {
  const int n = w.Order();
  for (int i = 0; i < n; ++i) {
    w.F(i) = i == K ? 0.0 : w.At(i, K);
    w.At(i, K) = i == K ? 1.0 : 0.0;
  }
  for (int j = 0; j < n; ++j) w.At(K, j) /= pivot;
  w.X(K) /= pivot;
  for (int i = 0; i < n; ++i) {
    if (i == K) continue;
    const double factor = w.F(i);
    for (int j = 0; j < n; ++j) w.At(i, j) -= factor * w.At(K, j);
    w.X(i) -= factor * w.X(K);
  }
}

template <typename W>
int Eliminate(W& w, double& Det) {
  const int n = w.Order();
  Det = 1;
  for (int K = 0; K < n; ++K) {
    const Pivot pivot = FindPivot(w, K);
    if (std::fabs(pivot.value) < kPivotThreshold) return MatrixSingular;
    w.PivotRow(K) = pivot.row;
    w.PivotColumn(K) = pivot.column;
    Det *= pivot.value;
    if (pivot.row != K) {
      Det = -Det;
      w.SwapRows(pivot.row, K);
      std::swap(w.X(pivot.row), w.X(K));
    }
    if (pivot.column != K) {
      Det = -Det;
      w.SwapColumns(pivot.column, K);
    }
    EliminateColumn(w, K, pivot.value);
  }

  // A column exchange of A is a row exchange of its inverse and of the solution, and vice versa.
  for (int K = n - 1; K >= 0; --K) {
    if (w.PivotColumn(K) != K) {
      w.SwapRows(w.PivotColumn(K), K);
      std::swap(w.X(w.PivotColumn(K)), w.X(K));
    }
  }
  for (int K = n - 1; K >= 0; --K) {
    if (w.PivotRow(K) != K) w.SwapColumns(w.PivotRow(K), K);
  }
  return MatrixOk;
}

template <int Fixed>
int Solve(
    const TMatrix& A, const TVector& B, int Lb, int Ub, TMatrix& AInv, TVector& X, double& Det) {
  Work<Fixed> work(A, B, Lb, Ub);
  const int code = Eliminate(work, Det);
  // Also after a singular pivot: AInv and X hold what the elimination had reached.
  work.CopyOut(AInv, X);
  return code;
}

template <int... Orders>
constexpr auto FixedSolvers(std::integer_sequence<int, Orders...>) {
  return std::array{&Solve<Orders + 1>...};
}

constexpr auto kFixedSolvers = FixedSolvers(std::make_integer_sequence<int, kLargestFixedOrder>());

}  // namespace

int GaussJordanSolve(
    const TMatrix& A, const TVector& B, int Lb, int Ub, TMatrix& AInv, TVector& X, double& Det) {
  const int order = Ub - Lb + 1;
  if (order >= 1 && order <= kLargestFixedOrder) {
    return kFixedSolvers[order - 1](A, B, Lb, Ub, AInv, X, Det);
  }
  return Solve<0>(A, B, Lb, Ub, AInv, X, Det);
}

}  // namespace numeric
