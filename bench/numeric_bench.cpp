// Speed of the dense solvers at the sizes the fits use: the damped normal equations of a
// five-parameter model, and the design matrix of a cubic through 128 points.
#include <benchmark/benchmark.h>

#include <random>

#include "numeric/linear_solvers.h"

namespace {

using numeric::TMatrix;
using numeric::TVector;

TMatrix RandomMatrix(int rows, int columns, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> uniform(-1, 1);
  TMatrix m;
  numeric::NewMatrix(m, rows - 1, columns - 1);
  for (TVector& row : m) {
    for (double& x : row) x = uniform(generator);
  }
  return m;
}

void BM_GaussJordanSolve5x5(benchmark::State& state) {
  TMatrix a = RandomMatrix(5, 5, 1);
  for (int i = 0; i < 5; ++i) a[i][i] += 5;  // diagonally dominant, as a damped system is
  const TVector b{1, 2, 3, 4, 5};
  TMatrix inverse;
  TVector x;
  numeric::NewMatrix(inverse, 4, 4);
  numeric::NewVector(x, 4);
  double det = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(numeric::GaussJordanSolve(a, b, 0, 4, inverse, x, det));
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_GaussJordanSolve5x5);

void BM_SingularValueDecompose128x4(benchmark::State& state) {
  const TMatrix a = RandomMatrix(128, 4, 2);
  TMatrix u;
  TMatrix v;
  TVector s;
  numeric::NewMatrix(v, 3, 3);
  numeric::NewVector(s, 3);
  u = a;
  for (auto _ : state) {
    // Same shape each time, so the copy reuses the rows' storage: a few hundred ns of the total.
    u = a;
    benchmark::DoNotOptimize(numeric::SingularValueDecompose(u, 0, 127, 3, s, v));
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_SingularValueDecompose128x4);

}  // namespace
