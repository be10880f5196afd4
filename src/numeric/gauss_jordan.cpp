#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "numeric/linear_solvers.h"

namespace numeric {

namespace {

// Absolute, not scaled by the matrix: a well-conditioned matrix of tiny entries counts as singular.
constexpr double kPivotThreshold = 2.220446049250313e-16;

// The working copy of one solve over Lb..Ub: the matrix being inverted in place, dense and row
// by row, the right-hand side becoming the solution, and the pivot bookkeeping. On the stack for
// the small systems that the fits solve many times (no allocation and no indirection per
// element), on the heap beyond. Indices are those of the caller.
class Work {
 public:
  Work(const TMatrix& A, const TVector& B, int Lb, int Ub)
      : m_lb(Lb),
        m_n(Ub - Lb + 1),
        m_a(m_n * m_n),
        m_x(m_n),
        m_f(m_n),
        m_rows(m_n),
        m_columns(m_n) {
    for (int i = Lb; i <= Ub; ++i) {
      for (int j = Lb; j <= Ub; ++j) At(i, j) = A[i][j];
      X(i) = B[i];
    }
  }

  double& At(int i, int j) { return m_a[(i - m_lb) * m_n + (j - m_lb)]; }
  double& X(int i) { return m_x[i - m_lb]; }
  double& F(int i) { return m_f[i - m_lb]; }
  int& PivotRow(int k) { return m_rows[k - m_lb]; }
  int& PivotColumn(int k) { return m_columns[k - m_lb]; }

  void SwapRows(int I, int K) {
    for (int j = m_lb; j < m_lb + m_n; ++j) std::swap(At(I, j), At(K, j));
  }
  void SwapColumns(int I, int K) {
    for (int r = m_lb; r < m_lb + m_n; ++r) std::swap(At(r, I), At(r, K));
  }

  // The caller's AInv and X over Lb..Ub receive the working values.
  void CopyOut(TMatrix& AInv, TVector& Solution) {
    for (int i = m_lb; i < m_lb + m_n; ++i) {
      for (int j = m_lb; j < m_lb + m_n; ++j) AInv[i][j] = At(i, j);
      Solution[i] = X(i);
    }
  }

 private:
  template <typename T>
  class Array {
   public:
    explicit Array(int size) {
      if (size > kStackSize) {
        m_heap.resize(static_cast<std::size_t>(size));
        m_data = m_heap.data();
      }
    }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    T& operator[](int i) { return m_data[i]; }

   private:
    static constexpr int kStackSize = 64;  // an 8 x 8 matrix
    std::array<T, kStackSize> m_stack;
    std::vector<T> m_heap;
    T* m_data = m_stack.data();
  };

  int m_lb;
  int m_n;
  Array<double> m_a;
  Array<double> m_x;
  Array<double> m_f;
  Array<int> m_rows;
  Array<int> m_columns;
};

struct Pivot {
  int row;
  int column;
  double value;
};

// Largest magnitude in rows and columns K..Ub, scanned row by row; ties keep the earliest entry.
Pivot FindPivot(Work& w, int K, int Ub) {
  Pivot pivot{K, K, w.At(K, K)};
  double largest = std::fabs(pivot.value);
  for (int i = K; i <= Ub; ++i) {
    for (int j = K; j <= Ub; ++j) {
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
void EliminateColumn(Work& w, int K, int Lb, int Ub, double pivot) {
  for (int i = Lb; i <= Ub; ++i) {
    w.F(i) = i == K ? 0.0 : w.At(i, K);
    w.At(i, K) = i == K ? 1.0 : 0.0;
  }
  for (int j = Lb; j <= Ub; ++j) w.At(K, j) /= pivot;
  w.X(K) /= pivot;
  for (int i = Lb; i <= Ub; ++i) {
    if (i == K) continue;
    const double factor = w.F(i);
    for (int j = Lb; j <= Ub; ++j) w.At(i, j) -= factor * w.At(K, j);
    w.X(i) -= factor * w.X(K);
  }
}

int Solve(Work& w, int Lb, int Ub, double& Det) {
  Det = 1;
  for (int K = Lb; K <= Ub; ++K) {
    const Pivot pivot = FindPivot(w, K, Ub);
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
    EliminateColumn(w, K, Lb, Ub, pivot.value);
  }

  // A column exchange of A is a row exchange of its inverse and of the solution, and vice versa.
  for (int K = Ub; K >= Lb; --K) {
    if (w.PivotColumn(K) != K) {
      w.SwapRows(w.PivotColumn(K), K);
      std::swap(w.X(w.PivotColumn(K)), w.X(K));
    }
  }
  for (int K = Ub; K >= Lb; --K) {
    if (w.PivotRow(K) != K) w.SwapColumns(w.PivotRow(K), K);
  }
  return MatrixOk;
}

}  // namespace

int GaussJordanSolve(
    const TMatrix& A, const TVector& B, int Lb, int Ub, TMatrix& AInv, TVector& X, double& Det) {
  Work work(A, B, Lb, Ub);
  const int code = Solve(work, Lb, Ub, Det);
  // Also after a singular pivot: AInv and X hold what the elimination had reached.
  work.CopyOut(AInv, X);
  return code;
}

}  // namespace numeric
