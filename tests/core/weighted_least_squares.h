// Weighted least squares worked out independently of the program, for checking its fits and
// their statistics: dense linear algebra in long double, the weighted normal equations of a
// linear model, and central-difference derivatives of any curve.
#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace core::testing {

using Matrix = std::vector<std::vector<long double>>;

// Solves A x = b by Gaussian elimination with partial pivoting.
inline std::vector<long double> SolveLinear(Matrix a, std::vector<long double> b) {
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (std::size_t r = col + 1; r < n; ++r) {
      const long double factor = a[r][col] / a[col][col];
      for (std::size_t c = col; c < n; ++c) a[r][c] -= factor * a[col][c];
      b[r] -= factor * b[col];
    }
  }
  std::vector<long double> x(n);
  for (std::size_t i = n; i-- > 0;) {
    long double sum = b[i];
    for (std::size_t c = i + 1; c < n; ++c) sum -= a[i][c] * x[c];
    x[i] = sum / a[i][i];
  }
  return x;
}

inline Matrix Inverse(const Matrix& a) {
  const std::size_t n = a.size();
  Matrix inverse(n, std::vector<long double>(n));
  for (std::size_t j = 0; j < n; ++j) {
    std::vector<long double> unit(n, 0.0L);
    unit[j] = 1.0L;
    const std::vector<long double> column = SolveLinear(a, unit);
    for (std::size_t i = 0; i < n; ++i) inverse[i][j] = column[i];
  }
  return inverse;
}

// J^T W J for the rows of J (one per point) and the weights.
inline Matrix WeightedNormalMatrix(const std::vector<std::vector<double>>& j,
                                   const std::vector<double>& w) {
  const std::size_t p = j.front().size();
  Matrix m(p, std::vector<long double>(p, 0.0L));
  for (std::size_t i = 0; i < j.size(); ++i) {
    for (std::size_t k = 0; k < p; ++k) {
      for (std::size_t l = 0; l < p; ++l) m[k][l] += w[i] * (long double)j[i][k] * j[i][l];
    }
  }
  return m;
}

// The weighted least-squares coefficients of y = sum_k B_k basis_k(x).
inline std::vector<long double> WeightedLinearFit(
    const std::vector<double>& x,
    const std::vector<double>& y,
    const std::vector<double>& w,
    const std::function<std::vector<double>(double)>& basis) {
  std::vector<std::vector<double>> rows;
  for (double xi : x) rows.push_back(basis(xi));
  const Matrix normal = WeightedNormalMatrix(rows, w);
  std::vector<long double> right(normal.size(), 0.0L);
  for (std::size_t i = 0; i < x.size(); ++i) {
    for (std::size_t k = 0; k < right.size(); ++k)
      right[k] += w[i] * (long double)rows[i][k] * y[i];
  }
  return SolveLinear(normal, right);
}

using CurveOfParams = std::function<double(double x, const std::vector<double>& b)>;

// dF/dB_k at x by central differences with steps relative to each parameter.
inline std::vector<double> NumericParameterGradient(const CurveOfParams& f,
                                                    double x,
                                                    const std::vector<double>& b) {
  std::vector<double> g(b.size());
  for (std::size_t k = 0; k < b.size(); ++k) {
    const double h = 1e-6 * std::fmax(std::fabs(b[k]), 1e-3);
    std::vector<double> up = b, down = b;
    up[k] += h;
    down[k] -= h;
    g[k] = (f(x, up) - f(x, down)) / (up[k] - down[k]);
  }
  return g;
}

// dF/dx at x by central differences.
inline double NumericSlope(const CurveOfParams& f, double x, const std::vector<double>& b) {
  const double h = 1e-6 * std::fmax(std::fabs(x), 1e-3);
  return (f(x + h, b) - f(x - h, b)) / (2 * h);
}

// The Gauss-Newton step (J^T W J)^-1 J^T W r of the weighted objective at b, with J by central
// differences: all but zero at a minimum of sum w (y - f)^2.
inline std::vector<long double> WeightedGaussNewtonStep(const CurveOfParams& f,
                                                        const std::vector<double>& x,
                                                        const std::vector<double>& y,
                                                        const std::vector<double>& w,
                                                        const std::vector<double>& b) {
  std::vector<std::vector<double>> j;
  std::vector<long double> right(b.size(), 0.0L);
  for (std::size_t i = 0; i < x.size(); ++i) {
    j.push_back(NumericParameterGradient(f, x[i], b));
    const long double r = y[i] - f(x[i], b);
    for (std::size_t k = 0; k < b.size(); ++k) right[k] += w[i] * j.back()[k] * r;
  }
  return SolveLinear(WeightedNormalMatrix(j, w), right);
}

}  // namespace core::testing
