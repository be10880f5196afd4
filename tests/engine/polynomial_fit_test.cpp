/*
 * Checks polynomial least squares, plain and weighted, against properties that can be worked out
 * apart from the solver: known coefficients, the normal equations and the inverse of the normal
 * matrix. Points count from 1, whereas coefficients count from 0 by power of X, so a fit of degree
 * d needs d + 1 coefficients and a square covariance of that size. Small tolerances replace
 * equality because the results carry rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/linear_fit.h"
#include "numeric/matrices.h"

namespace engine {
namespace {

TEST(PolynomialFitTest, QuadraticThroughThreePoints) {
  const TVector x = {0, -1, 0.5, 2};
  const TVector y = {0, 2, 1.25, 5};  // 1 + X^2
  TVector b(3);
  TMatrix v(3, TVector(3));
  ASSERT_EQ(FitPolynomial(x, y, 3, 2, b, v), 0);
  EXPECT_NEAR(b[0], 1.0, 1e-13);
  EXPECT_NEAR(b[1], 0.0, 1e-13);
  EXPECT_NEAR(b[2], 1.0, 1e-13);

  // Three points, three coefficients: V is the inverse of A^T A, with A = [1 X X^2].
  for (int i = 0; i <= 2; ++i) {
    for (int j = 0; j <= 2; ++j) {
      double product = 0.0;
      for (int k = 0; k <= 2; ++k) {
        // Element (k, j) of A^T A is the sum of X^(k+j) over the points; for k = j = 1 it is 1 +
        // 0.25 + 4 = 5.25.
        double ata = 0.0;
        for (int p = 1; p <= 3; ++p) {
          ata += std::pow(x[p], k) * std::pow(x[p], j);
        }
        product += v[i][k] * ata;
      }
      EXPECT_NEAR(product, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
    }
  }
}

TEST(PolynomialFitTest, CubicLeastSquaresMatchesTheGeneratingPolynomial) {
  TVector x(9);
  TVector y(9);
  for (int i = 1; i <= 8; ++i) {
    // x runs from -0.5 to 3. The eight values lie exactly on a cubic, so the least-squares
    // residual is zero and its four coefficients must come back.
    x[i] = 0.5 * i - 1.0;
    y[i] = 0.5 + 1.2 * x[i] - 0.3 * x[i] * x[i] + 0.02 * x[i] * x[i] * x[i];
  }
  TVector b(4);
  TMatrix v(4, TVector(4));
  ASSERT_EQ(FitPolynomial(x, y, 8, 3, b, v), 0);
  EXPECT_NEAR(b[0], 0.5, 1e-12);
  EXPECT_NEAR(b[1], 1.2, 1e-12);
  EXPECT_NEAR(b[2], -0.3, 1e-12);
  EXPECT_NEAR(b[3], 0.02, 1e-12);
}

TEST(PolynomialFitTest, AllXEqualGivesTheMinimumNormSolution) {
  const double x0 = 2.0;
  const TVector x = {0, x0, x0, x0};
  const TVector y = {0, 3, 4, 5};
  TVector b(3);
  TMatrix v(3, TVector(3));
  // One distinct X cannot determine three coefficients, yet the call succeeds, unlike FitLine,
  // which returns -1 for equal X.
  ASSERT_EQ(FitPolynomial(x, y, 3, 2, b, v), 0);

  // Only the direction u = (1, X, X^2) is determined: B is the mean response along it, and V
  // is u u^T / (N |u|^4), nothing from the zeroed directions.
  const TVector u = {1.0, x0, x0 * x0};
  const double norm2 = 1.0 + x0 * x0 + x0 * x0 * x0 * x0;
  const double mean = 4.0;
  for (int k = 0; k <= 2; ++k) {
    // With u = (1, 2, 4) and |u|^2 = 21, b is 4 * u / 21, about (0.190, 0.381, 0.762), and the
    // polynomial at X = 2 gives the mean 4 again.
    EXPECT_NEAR(b[k], mean * u[k] / norm2, 1e-13) << k;
    for (int l = 0; l <= 2; ++l) {
      EXPECT_NEAR(v[k][l], u[k] * u[l] / (3.0 * norm2 * norm2), 1e-13) << k << "," << l;
    }
  }
}

TEST(PolynomialFitTest, WeightedFitSolvesTheWeightedNormalEquations) {
  const TVector x = {0, 0.5, 1, 2, 3, 4.5, 6};
  const TVector y = {0, 1.2, 1.1, 2.9, 4.2, 8.8, 12.5};
  const TVector w = {0, 4, 1, 0.25, 2, 0.5, 1.5};
  TVector b(3);
  TMatrix v(3, TVector(3));
  ASSERT_EQ(FitPolynomialWeighted(x, y, w, 6, 2, b, v), 0);
  // Normal equations M b = r with M = A^T W A: M b - r vanishes, and V M is the identity.
  double m[3][3] = {}, r[3] = {};
  for (int i = 1; i <= 6; ++i) {
    const double powers[3] = {1, x[i], x[i] * x[i]};
    for (int k = 0; k < 3; ++k) {
      r[k] += w[i] * powers[k] * y[i];
      for (int l = 0; l < 3; ++l) m[k][l] += w[i] * powers[k] * powers[l];
    }
  }
  for (int k = 0; k < 3; ++k) {
    // A solution makes each row of M b - r vanish, which checks b without solving the system a
    // second way.
    double residual = -r[k];
    for (int l = 0; l < 3; ++l) residual += m[k][l] * b[l];
    EXPECT_NEAR(residual, 0.0, 1e-11) << k;
    for (int l = 0; l < 3; ++l) {
      double product = 0;
      for (int j = 0; j < 3; ++j) product += v[k][j] * m[j][l];
      EXPECT_NEAR(product, k == l ? 1.0 : 0.0, 1e-11) << k << "," << l;
    }
  }
}

TEST(PolynomialFitTest, EqualWeightsGiveTheUnweightedFitWithVDividedByTheWeight) {
  const TVector x = {0, -1, 0, 1, 2, 3};
  const TVector y = {0, 2.1, 0.9, 2.2, 4.8, 10.1};
  const TVector w = {0, 4, 4, 4, 4, 4};
  TVector plain(4), weighted(4);
  TMatrix plainV(4, TVector(4)), weightedV(4, TVector(4));
  ASSERT_EQ(FitPolynomial(x, y, 5, 3, plain, plainV), 0);
  ASSERT_EQ(FitPolynomialWeighted(x, y, w, 5, 3, weighted, weightedV), 0);
  // A common weight of 4 multiplies both sides of the normal equations, so it cancels in the
  // coefficients but leaves the inverse matrix a quarter as large.
  for (int k = 0; k <= 3; ++k) {
    EXPECT_NEAR(weighted[k], plain[k], 1e-12) << k;
    for (int l = 0; l <= 3; ++l) EXPECT_NEAR(weightedV[k][l], plainV[k][l] / 4, 1e-12);
  }
}

}  // namespace
}  // namespace engine
