/*
 * Runs the vector exponential and logarithm at each lane width the processor supports and compares
 * every element with the scalar library function, allowing two units in the last place. Inputs are
 * padded to a full number of lanes, the kernel is run over the whole array, and the fault flags
 * are read before any scalar reference value is computed. A last test checks masked selection,
 * absolute value and broadcasting, including the sign of zero.
 */
#include "numeric/simd.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <random>
#include <vector>

namespace numeric::simd {
namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Kernel that applies Exp to W elements at a time. The length n must be a multiple of W, or the
// last load and store would run past the arrays; Padded takes care of that.
struct ExpLanes {
  template <int W>
  static void Run(const double* x, double* y, int n) {
    for (int i = 0; i < n; i += W) Store<W>(y + i, Exp<W>(Load<W>(x + i)));
  }
};

struct LogLanes {
  template <int W>
  static void Run(const double* x, double* y, int n) {
    for (int i = 0; i < n; i += W) Store<W>(y + i, Log<W>(Load<W>(x + i)));
  }
};

// The widths that this processor runs, each with its instance of a kernel.
template <typename Kernel>
std::vector<std::pair<int, void (*)(const double*, double*, int)>> Widths() {
  std::vector<std::pair<int, void (*)(const double*, double*, int)>> widths = {
      {2, Run2<Kernel, const double*, double*, int>}};
  if (__builtin_cpu_supports("avx2"))
    widths.push_back({4, Run4<Kernel, const double*, double*, int>});
  // The support check must come before the instance is listed, because the tests call every listed
  // one and an unsupported instruction would end the process. This width needs both extensions.
  if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512dq")) {
    widths.push_back({8, Run8<Kernel, const double*, double*, int>});
  }
  return widths;
}

// The distance in units in the last place between two positive or two negative doubles.
double UlpDistance(double a, double b) {
  // The unit is the gap from |b| to the next larger double. For b = 1 that is 2^-52, so a = 1 +
  // 2^-51 is at distance 2. For b = 0 the gap is the smallest subnormal, so even a tiny error
  // gives a huge distance.
  return std::fabs(a - b) / (std::nextafter(std::fabs(b), INFINITY) - std::fabs(b));
}

// Repeats the last element, so the filler lanes hold an argument from the tested domain. The
// vector must not be empty, since back() is read.
std::vector<double> Padded(std::vector<double> v) {
  v.resize(PaddedLength(static_cast<int>(v.size())), v.back());
  return v;
}

// Over their whole domains: within two ulps of the scalar functions (both are accurate to an
// ulp), and not a single fault flag.
TEST(SimdTest, ExpWithinItsRangeIsAccurateAndRaisesNothing) {
  std::mt19937 random(1);
  std::uniform_real_distribution<double> uniform(-kExpLimit, kExpLimit);
  std::vector<double> x = {-kExpLimit, kExpLimit, 0.0, -0.0, 1e-300, -1e-300, 1.0, -1.0, 0.5};
  for (int i = 0; i < 4000; ++i) x.push_back(uniform(random));
  for (int i = -700; i <= 700; ++i) x.push_back(i);
  x = Padded(x);
  for (const auto& [width, run] : Widths<ExpLanes>()) {
    std::vector<double> y(x.size());
    std::feclearexcept(FE_ALL_EXCEPT);
    run(x.data(), y.data(), static_cast<int>(x.size()));
    // Read straight after the kernel: the scalar calls below could raise flags of their own.
    EXPECT_EQ(std::fetestexcept(kFaultFlags), 0) << width;
    double worst = 0;
    for (std::size_t i = 0; i < x.size(); ++i)
      worst = std::fmax(worst, UlpDistance(y[i], std::exp(x[i])));
    EXPECT_LE(worst, 2.0) << width;
  }
}

TEST(SimdTest, LogOfPositiveNormalNumbersIsAccurateAndRaisesNothing) {
  std::mt19937 random(2);
  std::uniform_real_distribution<double> exponent(-1022, 900);
  std::vector<double> x = {
      DBL_MIN, kLogLimit, 1.0, std::nextafter(1.0, 2.0), std::nextafter(1.0, 0.0), 2.0, 0.5};
  // Drawing the exponent uniformly spreads the inputs evenly over the magnitudes; uniform values
  // would almost all be large.
  for (int i = 0; i < 4000; ++i) x.push_back(std::exp2(exponent(random)));
  x = Padded(x);
  for (const auto& [width, run] : Widths<LogLanes>()) {
    std::vector<double> y(x.size());
    std::feclearexcept(FE_ALL_EXCEPT);
    run(x.data(), y.data(), static_cast<int>(x.size()));
    EXPECT_EQ(std::fetestexcept(kFaultFlags), 0) << width;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const double expected = std::log(x[i]);
      // ln 1 is exactly 0, where a distance in units in the last place is of little use, so
      // equality is required.
      if (expected == 0) {
        EXPECT_EQ(y[i], 0.0) << width;
      } else {
        EXPECT_LE(UlpDistance(y[i], expected), 2.0) << width << " ln " << x[i];
      }
    }
  }
}

// Takes |a| in lanes whose mask is set and b[0] in the others.
struct SelectLanes {
  template <int W>
  static void Run(const int64_t* mask, const double* a, const double* b, double* y) {
    Store<W>(y, Select<W>(LoadMask<W>(mask), Abs<W>(Load<W>(a)), Splat<W>(b[0])));
  }
};

TEST(SimdTest, LanesAreSelectedByMaskAndSplatKeepsTheSignOfZero) {
  const int64_t mask[8] = {-1, 0, -1, 0, 0, -1, -1, 0};
  const double a[8] = {-1, -2, 3, -4, 5, -6, -0.0, 8};
  const double b[1] = {-0.0};
  double y[8];
  RunWidest<SelectLanes>(mask, a, b, y);
  const double expected[8] = {1, -0.0, 3, -0.0, -0.0, 6, 0.0, -0.0};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(y[k], expected[k]) << k;
    // 0.0 == -0.0 holds, so the comparison above cannot tell the two zeros apart; the sign bit
    // can.
    EXPECT_EQ(std::signbit(y[k]), std::signbit(expected[k])) << k;
  }
}

}  // namespace
}  // namespace numeric::simd
