/*
 * Checks the singular value decomposition and the solver built on it. Matrices of many shapes are
 * decomposed, multiplied back together and compared with the original, and the factors are tested
 * for orthonormal columns. Further tests follow the order a least-squares fit needs: decompose,
 * set negligible singular values to zero, then solve. Bounds are inclusive and share one lower
 * bound for rows and columns, so some cases start at 1 and leave index 0 unused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "numeric/fmath.h"
#include "numeric/linear_solvers.h"
#include "numeric/matrix_helpers.h"

namespace numeric {
namespace {

using testing::DistanceFromIdentity;
using testing::RandomMatrix;

struct Decomposition {
  int code;
  TMatrix u;
  TVector s;
  TMatrix v;
};

// Copies the matrix into d.u first, because SingularValueDecompose takes the matrix and returns U
// in the same argument. The singular values and V are sized by the column bound alone, so a wide
// matrix gets more values than it has rows.
Decomposition Decompose(const TMatrix& a, int lb, int ub1, int ub2) {
  Decomposition d{0, a, {}, {}};
  NewVector(d.s, ub2);
  NewMatrix(d.v, ub2, ub2);
  d.code = SingularValueDecompose(d.u, lb, ub1, ub2, d.s, d.v);
  return d;
}

// Lets DistanceFromIdentity, which forms a plain product P * Q, check the columns of a matrix by
// being given its transpose and the matrix itself.
TMatrix Transposed(const TMatrix& m, int lb, int ub1, int ub2) {
  TMatrix t;
  NewMatrix(t, ub2, ub1);
  for (int i = lb; i <= ub1; ++i) {
    for (int j = lb; j <= ub2; ++j) t[j][i] = m[i][j];
  }
  return t;
}

struct FactorisationCase {
  std::string name;
  int lb;
  int ub1;
  int ub2;
  std::function<TMatrix()> matrix;
};

void PrintTo(const FactorisationCase& c, std::ostream* os) { *os << c.name; }

FactorisationCase Random(const char* name, int lb, int ub1, int ub2, unsigned seed) {
  // Captures by value, since the lambda outlives the parameters. The fixed seed makes the matrix
  // the same on every run.
  return {name, lb, ub1, ub2, [=] { return RandomMatrix(lb, ub1, ub2, seed); }};
}

const FactorisationCase kFactorisationCases[] = {
    Random("Tall3x2", 0, 2, 1, 1),
    Random("Tall6x3", 0, 5, 2, 2),
    Random("Tall128x4", 0, 127, 3, 3),
    Random("Square5x5", 0, 4, 4, 4),
    Random("Wide2x4", 0, 1, 3, 5),
    Random("Wide1x3", 0, 0, 2, 6),
    Random("FromOne7x3", 1, 7, 3, 7),
    Random("FromOneWide2x3", 1, 2, 4, 8),
    // A zero first column gives a zero diagonal element, which forces the cancellation step.
    {"ZeroColumn", 0, 2, 2,
     [] {
       return TMatrix{{0, 1, 2}, {0, 3, 4}, {0, 5, 6}};
     }},
    {"RankOne", 0, 3, 2,
     [] {
       return TMatrix{{1, 2, 3}, {2, 4, 6}, {-1, -2, -3}, {0, 0, 0}};
     }},
    {"Zero", 0, 2, 1, [] { return TMatrix(3, TVector(2, 0.0)); }},
};

class FactorisationTest : public ::testing::TestWithParam<FactorisationCase> {};

TEST_P(FactorisationTest, ReproducesTheMatrixWithOrthonormalFactors) {
  const FactorisationCase& c = GetParam();
  const TMatrix a = c.matrix();
  // Plants an error code that the decomposition must leave alone; it is read back below.
  SetMathError(MathDomainError, 0);
  const Decomposition d = Decompose(a, c.lb, c.ub1, c.ub2);
  ASSERT_EQ(d.code, MatrixOk);
  EXPECT_EQ(LastMathError(), MathDomainError);

  // Skips the elements below lb, which are not part of the result.
  const double largest = *std::max_element(d.s.begin() + c.lb, d.s.end());
  for (int j = c.lb; j <= c.ub2; ++j) EXPECT_GE(d.s[j], 0) << j;
  for (int i = c.lb; i <= c.ub1; ++i) {
    for (int j = c.lb; j <= c.ub2; ++j) {
      double usvt = 0;
      for (int k = c.lb; k <= c.ub2; ++k) usvt += d.u[i][k] * d.s[k] * d.v[j][k];
      // The bound grows with the largest singular value, as rounding errors do. The added 1 keeps
      // it above zero for the zero matrix.
      EXPECT_NEAR(usvt, a[i][j], 1e-14 * (1 + largest)) << i << "," << j;
    }
  }
  EXPECT_LT(DistanceFromIdentity(Transposed(d.v, c.lb, c.ub2, c.ub2), d.v, c.lb, c.ub2, c.ub2),
            1e-14);

  // Only the columns of U that carry a non-zero singular value are orthonormal: a wide matrix
  // has more columns in U than rows, and a rank-deficient one has columns without a direction.
  const TMatrix ut = Transposed(d.u, c.lb, c.ub1, c.ub2);
  int nonZero = 0;
  for (int i = c.lb; i <= c.ub2; ++i) {
    // Values up to 1e-12 of the largest count as zero. For the zero matrix both sides are 0, and
    // because the comparison includes equality every column is skipped.
    if (d.s[i] <= 1e-12 * largest) continue;
    ++nonZero;
    for (int j = c.lb; j <= c.ub2; ++j) {
      if (d.s[j] <= 1e-12 * largest) continue;
      double dot = 0;
      for (int k = c.lb; k <= c.ub1; ++k) dot += ut[i][k] * d.u[k][j];
      EXPECT_NEAR(dot, i == j ? 1 : 0, 1e-14) << i << "," << j;
    }
  }
  // The rank cannot exceed the number of rows: Wide1x3 may have at most one non-zero value among
  // its three.
  EXPECT_LE(nonZero, c.ub1 - c.lb + 1);
}

INSTANTIATE_TEST_SUITE_P(Shapes,
                         FactorisationTest,
                         ::testing::ValuesIn(kFactorisationCases),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST(SingularValueDecomposeTest, KnownValuesAreNonNegative) {
  Decomposition d = Decompose({{3, 0}, {0, -4}, {0, 0}}, 0, 2, 1);
  ASSERT_EQ(d.code, MatrixOk);
  // Sorted so that the check does not depend on the order in which the values come out. The -4
  // must appear as 4, its sign being absorbed by U or V.
  std::sort(d.s.begin(), d.s.end());
  EXPECT_NEAR(d.s[0], 3, 1e-15);
  EXPECT_NEAR(d.s[1], 4, 1e-15);
}

// The values beyond the row count start as exact zeros of the bidiagonal form, but the one next
// to the last non-zero superdiagonal element goes through the QR sweeps: it ends at rounding level.
TEST(SingularValueDecomposeTest, WideMatrixHasZeroSingularValues) {
  for (unsigned seed : {11u, 12u, 13u}) {
    const Decomposition d = Decompose(RandomMatrix(0, 1, 3, seed), 0, 1, 3);
    ASSERT_EQ(d.code, MatrixOk);
    const double largest = *std::max_element(d.s.begin(), d.s.end());
    // A random 2 x 4 matrix has rank 2, so two of its four values must be negligible. They are
    // compared with a relative bound, not with exact zero.
    EXPECT_EQ(std::count_if(d.s.begin(), d.s.end(), [&](double s) { return s < 1e-15 * largest; }),
              2)
        << seed;
  }
}

TEST(SingularValueDecomposeTest, NanInputFailsInsteadOfLooping) {
  TMatrix a = RandomMatrix(0, 3, 2, 12);
  a[1][1] = std::numeric_limits<double>::quiet_NaN();
  const Decomposition d = Decompose(a, 0, 3, 2);
  // Arithmetic and comparisons on NaN may leave flags raised; they are lowered so that they do not
  // reach later tests.
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_LT(d.code, 0);
}

TEST(ZeroSmallSingularValuesTest, ZeroesValuesStrictlyBelowTheRelativeThreshold) {
  TVector s{3, 1e-20};
  // The threshold is 3 * 1e-10 = 3e-10, far above 1e-20.
  ZeroSmallSingularValues(s, 0, 1, 1e-10);
  EXPECT_EQ(s, (TVector{3, 0}));
  s = {7, 4, 2, 1.9};
  // The largest value inside 1..3 is 4, giving 4 * 0.5 = 2. The element equal to 2 survives and
  // 1.9 does not; had s[0] counted, the threshold would be 3.5 and 2 would go as well.
  ZeroSmallSingularValues(s, 1, 3, 0.5);  // threshold 2; s[0] is outside the range
  EXPECT_EQ(s, (TVector{7, 4, 2, 0}));
}

TEST(SingularValueSolveTest, ZeroedDirectionDropsOut) {
  const TMatrix identity{{1, 0}, {0, 1}};
  TVector s{3, 1e-20};
  ZeroSmallSingularValues(s, 0, 1, 1e-10);
  TVector x(2, -1.0);
  // With identity factors each unknown is rhs / s: 6 / 3 = 2. The second value is zero, so its
  // unknown becomes 0; dividing by the original 1e-20 would have given 5e20.
  SingularValueSolve(identity, s, identity, {6, 5}, 0, 1, 1, x);
  EXPECT_EQ(x, (TVector{2, 0}));
}

struct LeastSquaresCase {
  const char* name;
  TMatrix design;
  TVector rhs;
  TVector expected;
};

// Decompose, zero the negligible values, solve: the sequence the linear fits use.
TEST(SingularValueSolveTest, LeastSquaresThroughTheDecomposition) {
  // ExactLine lies on 1 + 2t. ResidualLine has mean 1 at t = 1 and slope 0.5, hence intercept 0.5.
  // With duplicate columns only x[0] + x[1] = 2 is determined, and (1, 1) is the shortest such
  // solution.
  const LeastSquaresCase cases[] = {
      {"ExactLine", {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}, {1, 3, 5, 7, 9}, {1, 2}},
      {"ResidualLine", {{1, 0}, {1, 1}, {1, 2}}, {0, 2, 1}, {0.5, 0.5}},
      {"DuplicateColumnsMinimumNorm", {{1, 1}, {1, 1}, {1, 1}}, {2, 2, 2}, {1, 1}},
  };
  for (const LeastSquaresCase& c : cases) {
    const int ub1 = static_cast<int>(c.design.size()) - 1;
    Decomposition d = Decompose(c.design, 0, ub1, 1);
    ASSERT_EQ(d.code, MatrixOk) << c.name;
    // The relative threshold is the row count times the double epsilon, about 1.1e-15 for five
    // rows. It removes the rounding-level second value of the duplicate columns, which would
    // otherwise be divided by.
    ZeroSmallSingularValues(d.s, 0, 1, (ub1 + 1) * 2.220446049250313e-16);
    TVector x(2);
    SingularValueSolve(d.u, d.s, d.v, c.rhs, 0, ub1, 1, x);
    EXPECT_NEAR(x[0], c.expected[0], 1e-14) << c.name;
    EXPECT_NEAR(x[1], c.expected[1], 1e-14) << c.name;
  }
}

}  // namespace
}  // namespace numeric
