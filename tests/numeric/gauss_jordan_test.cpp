/*
 * Checks GaussJordanSolve, which produces the inverse, the solution vector and the determinant in
 * one call, on small systems whose answers can be worked out by hand. The tests go through a local
 * wrapper that allocates the outputs and gathers them with the return code, which is asserted
 * before the results are read. They cover pivots off the diagonal, index ranges that do not start
 * at 0, and the point at which a matrix is reported as singular.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "numeric/linear_solvers.h"
#include "numeric/matrix_helpers.h"

namespace numeric {
namespace {

using testing::DistanceFromIdentity;

struct Solution {
  int code;
  TMatrix inverse;
  TVector x;
  double det;
};

// Sizes the outputs by last index, so they hold ub + 1 zeroed elements per dimension even when lb
// is above 0; the solver is expected to fill only lb..ub.
Solution Solve(const TMatrix& a, const TVector& b, int lb, int ub) {
  Solution s{0, {}, {}, 0};
  NewMatrix(s.inverse, ub, ub);
  NewVector(s.x, ub);
  s.code = GaussJordanSolve(a, b, lb, ub, s.inverse, s.x, s.det);
  return s;
}

TEST(GaussJordanSolveTest, SymmetricTwoByTwo) {
  const TMatrix a{{2, 1}, {1, 3}};
  const TVector b{3, 5};
  const Solution s = Solve(a, b, 0, 1);
  ASSERT_EQ(s.code, MatrixOk);
  // By Cramer's rule the determinant is 2 * 3 - 1 * 1 = 5, x[0] = (3 * 3 - 1 * 5) / 5 = 0.8 and
  // x[1] = (2 * 5 - 1 * 3) / 5 = 1.4.
  EXPECT_NEAR(s.x[0], 0.8, 1e-15);
  EXPECT_NEAR(s.x[1], 1.4, 1e-15);
  EXPECT_NEAR(s.det, 5, 1e-14);
  const TMatrix expected{{0.6, -0.2}, {-0.2, 0.4}};
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 2; ++j) EXPECT_NEAR(s.inverse[i][j], expected[i][j], 1e-15);
  }
  EXPECT_EQ(a, (TMatrix{{2, 1}, {1, 3}}));
  EXPECT_EQ(b, (TVector{3, 5}));
}

TEST(GaussJordanSolveTest, OffDiagonalPivotGivesExactInverse) {
  const Solution s = Solve({{0, 1}, {1, 0}}, {2, 7}, 0, 1);
  ASSERT_EQ(s.code, MatrixOk);
  EXPECT_EQ(s.inverse, (TMatrix{{0, 1}, {1, 0}}));
  EXPECT_EQ(s.x, (TVector{7, 2}));
  // The matrix is a single row exchange, which flips the sign of the determinant. Its non-zero
  // entries are 1, so no rounding occurs and exact comparison is justified.
  EXPECT_EQ(s.det, -1);
}

// The largest entries lie off the diagonal, so the pivots need row and column exchanges.
// The exact determinant is 2355.
TEST(GaussJordanSolveTest, FourByFourWithPermutedPivots) {
  const TMatrix a{{0, 2, 1, 9}, {3, 0, 8, 1}, {1, 7, 0, 2}, {6, 1, 2, 0}};
  const TVector b{1, 2, 3, 4};
  const Solution s = Solve(a, b, 0, 3);
  ASSERT_EQ(s.code, MatrixOk);
  EXPECT_NEAR(s.det, 2355, 1e-11);
  EXPECT_LT(DistanceFromIdentity(s.inverse, a, 0, 3, 3), 1e-14);
  EXPECT_LT(DistanceFromIdentity(a, s.inverse, 0, 3, 3), 1e-14);
  for (int i = 0; i < 4; ++i) {
    double ax = 0;
    for (int j = 0; j < 4; ++j) ax += a[i][j] * s.x[j];
    EXPECT_NEAR(ax, b[i], 1e-14);
  }
}

// Callers index from 1: row and column 0 must not be read.
TEST(GaussJordanSolveTest, WorksOnTheGivenBoundsOnly) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const TMatrix a{{nan, nan, nan}, {nan, 1, 2}, {nan, 3, 4}};
  // A NaN that entered the arithmetic would spread into the results and fail the comparisons
  // below. By hand, x[1] = (5 * 4 - 2 * 6) / -2 = -4 and x[2] = (1 * 6 - 3 * 5) / -2 = 4.5.
  const Solution s = Solve(a, {nan, 5, 6}, 1, 2);
  ASSERT_EQ(s.code, MatrixOk);
  EXPECT_NEAR(s.det, -2, 1e-15);
  EXPECT_NEAR(s.x[1], -4, 1e-14);
  EXPECT_NEAR(s.x[2], 4.5, 1e-14);
  EXPECT_NEAR(s.inverse[1][1], -2, 1e-15);
  EXPECT_NEAR(s.inverse[2][2], -0.5, 1e-15);
  EXPECT_EQ(s.inverse[0][0], 0);
}

TEST(GaussJordanSolveTest, SingularBelowTheAbsoluteThreshold) {
  const TMatrix singular[] = {
      {{0, 0}, {0, 0}},
      {{1e-17, 0}, {0, 1e-17}},
      {{2e-17, 1e-17}, {1e-17, 3e-17}},  // well conditioned, but tiny
      {{1, 2}, {2, 4}},
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 2e-16}},
  };
  for (const TMatrix& a : singular) {
    const int ub = static_cast<int>(a.size()) - 1;
    EXPECT_EQ(Solve(a, TVector(a.size(), 1.0), 0, ub).code, MatrixSingular) << a[0][0];
  }
  // The limit lies between 2e-16, rejected in the list above, and 2.3e-16, accepted here.
  EXPECT_EQ(Solve({{1, 0}, {0, 2.3e-16}}, {1, 1}, 0, 1).code, MatrixOk);
}

}  // namespace
}  // namespace numeric
