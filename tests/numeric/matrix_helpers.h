// Small dense helpers for checking the solvers: products, identity, random fill.
#pragma once

#include <cmath>
#include <random>

#include "numeric/matrices.h"

namespace numeric::testing {

// Rows Lb..Ub1 and columns Lb..Ub2 of uniform values in [-1, 1]; elements outside stay 0.
inline TMatrix RandomMatrix(int Lb, int Ub1, int Ub2, unsigned seed) {
  std::mt19937 generator(seed);
  std::uniform_real_distribution<double> uniform(-1, 1);
  TMatrix m;
  NewMatrix(m, Ub1, Ub2);
  for (int i = Lb; i <= Ub1; ++i) {
    for (int j = Lb; j <= Ub2; ++j) m[i][j] = uniform(generator);
  }
  return m;
}

// Largest |(P Q)[i][j] - (i == j)| for i, j in Lb..Ub, with P Lb..Ub × Lb..Inner.
inline double DistanceFromIdentity(const TMatrix& P, const TMatrix& Q, int Lb, int Ub, int Inner) {
  double largest = 0;
  for (int i = Lb; i <= Ub; ++i) {
    for (int j = Lb; j <= Ub; ++j) {
      double sum = 0;
      for (int k = Lb; k <= Inner; ++k) sum += P[i][k] * Q[k][j];
      largest = std::fmax(largest, std::fabs(sum - (i == j ? 1 : 0)));
    }
  }
  return largest;
}

}  // namespace numeric::testing
