/*
 * Forms squared residuals and Gauss-Newton sums over whole arrays of points while keeping the
 * rounding of a loop over single points. SumOfSquaredResiduals computes its squares in vectors but
 * adds them one lane at a time in point order, so the grouping of the additions does not depend on
 * the vector width. AccumulateColumns picks from a table the instance compiled for its parameter
 * count, which reads one column of derivatives per parameter and fills G and the symmetric H.
 */
#include "engine/batch_sums.h"

#include <array>
#include <utility>

#include "numeric/simd.h"

namespace engine {

namespace {

namespace simd = numeric::simd;

// Works on the padding too, so the arrays must hold padded elements, and padded must be a multiple
// of W or the last load would run past the end.
struct SquaredResidualLanes {
  template <int W>
  [[gnu::always_inline]] static void Run(
      const double* y, const double* values, const double* weights, int padded, double* squares) {
    for (int i = 0; i < padded; i += W) {
      const auto residual = simd::Load<W>(y + i) - simd::Load<W>(values + i);
      auto square = residual * residual;
      if (weights != nullptr) square = simd::Load<W>(weights + i) * square;
      simd::Store<W>(squares + i, square);
    }
  }
};

struct OrderedSumOfSquares {
  template <int W>
  [[gnu::always_inline]] static double Run(
      const double* y, const double* values, const double* weights, int n, int padded) {
    double sum = 0.0;
    for (int i = 0; i < padded; i += W) {
      const auto residual = simd::Load<W>(y + i) - simd::Load<W>(values + i);
      auto square = residual * residual;
      if (weights != nullptr) square = simd::Load<W>(weights + i) * square;
      // Keeps the padding out of the sum: with n = 5 and W = 4 the passes add 4 lanes and then 1.
      // If padding goes on for further vectors, lanes is negative and nothing is added.
      const int lanes = n - i < W ? n - i : W;
      for (int k = 0; k < lanes; ++k) sum += square[k];
    }
    return sum;
  }
};

// The sums for P parameters with the accumulators in registers. Each accumulator receives the
// same terms in the same order as in the per-point loop, so it ends with the same value.
template <int P, bool Weighted>
void Accumulate(const double* columns,
                int padded,
                int n,
                const double* y,
                const double* yCalc,
                const double* weights,
                double* g,
                double (*h)[P]) {
  double gSum[P] = {};
  double hSum[P][P] = {};
  for (int i = 0; i < n; ++i) {
    double d[P];
#pragma GCC unroll 8
    for (int k = 0; k < P; ++k) d[k] = columns[k * padded + i];
    const double residual = y[i] - yCalc[i];
#pragma GCC unroll 8
    for (int k = 0; k < P; ++k) {
      // Weighted is a template argument, so the unweighted instance does not read weights, which
      // is null there.
      const double dk = Weighted ? weights[i] * d[k] : d[k];
      // Subtracting gives the sum its minus sign, which makes g half the gradient of the sum of
      // squares.
      gSum[k] = gSum[k] - dk * residual;
#pragma GCC unroll 8
      for (int l = k; l < P; ++l) hSum[k][l] = hSum[k][l] + dk * d[l];
    }
  }
  // Only l >= k is written; the rest of h stays uninitialised, so AccumulateFixed must read just
  // that triangle.
  for (int k = 0; k < P; ++k) {
    g[k] = gSum[k];
    for (int l = k; l < P; ++l) h[k][l] = hSum[k][l];
  }
}

template <int P>
void AccumulateFixed(const double* columns,
                     int padded,
                     int n,
                     const double* y,
                     const double* yCalc,
                     const double* weights,
                     int Lb,
                     numeric::TVector& G,
                     numeric::TMatrix& H) {
  double g[P];
  double h[P][P];
  // Columns before Lb are skipped: Lb = 1 with padded = 8 starts at element 8.
  const double* first = columns + static_cast<std::ptrdiff_t>(Lb) * padded;
  if (weights != nullptr) {
    Accumulate<P, true>(first, padded, n, y, yCalc, weights, g, h);
  } else {
    Accumulate<P, false>(first, padded, n, y, yCalc, weights, g, h);
  }
  for (int k = 0; k < P; ++k) {
    G[Lb + k] = g[k];
    for (int l = k; l < P; ++l) H[Lb + k][Lb + l] = H[Lb + l][Lb + k] = h[k][l];
  }
}

template <int... Counts>
constexpr auto Accumulators(std::integer_sequence<int, Counts...>) {
  return std::array{&AccumulateFixed<Counts + 1>...};
}

// The accumulation for each parameter count, 1 to 8.
constexpr auto kAccumulators = Accumulators(std::make_integer_sequence<int, 8>());

}  // namespace

void SquaredResiduals(
    const double* Y, const double* Values, const double* Weights, int Padded, double* Squares) {
  simd::RunWidest<SquaredResidualLanes>(Y, Values, Weights, Padded, Squares);
}

double SumOfSquaredResiduals(
    const double* Y, const double* Values, const double* Weights, int N, int Padded) {
  return simd::RunWidest<OrderedSumOfSquares>(Y, Values, Weights, N, Padded);
}

void AccumulateColumns(const double* Columns,
                       int Padded,
                       int N,
                       const double* Y,
                       const double* YCalc,
                       const double* Weights,
                       int Lb,
                       int Ub,
                       numeric::TVector& G,
                       numeric::TMatrix& H) {
  // Entry 0 serves one parameter, so the inclusive range Lb = 0 to Ub = 3 picks entry 3, compiled
  // for four.
  kAccumulators[Ub - Lb](Columns, Padded, N, Y, YCalc, Weights, Lb, G, H);
}

}  // namespace engine
