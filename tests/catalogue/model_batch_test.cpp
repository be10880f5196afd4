// Every model's batch against its per-point functions, over realistic parameters and over
// parameters drawn across the whole range of magnitudes, signs, integral exponents and
// non-numbers. Wherever a batch gives its results: they are the per-point results to rounding,
// the batch raised no fault flag, the per-point functions raise none either at that point of
// parameter space, and the math error state ends the same. Wherever the per-point functions
// raise a flag or take a guarded fallback, the batch declines.
#include "engine/model_batch.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "catalogue/model_operations.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
constexpr int32_t kUntouched = 99;  // a math error state no function sets

struct ModelCase {
  const char* Name;
  int Code;
  TVector Options;
  bool LinearX;  // X on a linear scale (logistic, exponential) rather than a dilution series
  std::vector<TVector> Realistic;  // parameters of curves as standards give them
};

const std::vector<TVector> kLogisticCurves = {
    {0.05, 1.3, 150, 3.2, 0.55}, {3.1, -1.02, 382.5, 0.064, 1.6}, {1.5, 0.7, 12.3, 0.3, 0.8}};
const std::vector<TVector> kExponentialLogisticCurves = {{0.1, 2.5, 0.8, 4.0, 1.5},
                                                         {2.2, 0.15, -0.6, -3.1, 0.7}};

const ModelCase kModels[] = {
    {"FourPL", 13, Options(), false, kLogisticCurves},
    {"FivePL", 14, Options(), false, kLogisticCurves},
    {"Hill", 10, Options(), false, {{2.8, 80, 1.4}, {1.9, 12.5, 0.75}, {3.3, 400, -1.2}}},
    {"Logistic", 11, Options(0, 0), true, kExponentialLogisticCurves},
    {"LogisticConstant", 11, Options(1, 0), true, kExponentialLogisticCurves},
    {"LogisticGeneral", 11, Options(0, 1), true, kExponentialLogisticCurves},
    {"LogisticGeneralConstant", 11, Options(1, 1), true, kExponentialLogisticCurves},
    {"Exponential", 5, Options(0), true, {{0.2, 2.0, 0.35}, {-0.1, 1.4, 0.08}}},
    {"ExponentialConstant", 5, Options(1), true, {{0.2, 2.0, 0.35}, {-0.1, 1.4, 0.08}}},
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.Name; }

// Standards in replicate, a blank, and concentrations around the logistic models' limit at 0.
TVector DilutionSeries() {
  TVector x = {0.0};
  for (double level = 1000; level > 0.1; level /= 3) x.insert(x.end(), {level, level});
  x.insert(x.end(), {0.0, 0.0, 5e-8, 1e-7, 2e-7, 1e-3});
  return x;
}

TVector LinearSeries() {
  TVector x = {0.0};
  for (int i = 0; i < 19; ++i) x.push_back(-2.0 + 0.75 * i);
  return x;
}

// Per-point results at every point, with the fault flags they raise (all of them when the
// model detects a fault itself and throws).
struct PointResults {
  TVector Values;
  std::vector<TVector> Derivatives;
  int Flags = 0;
  int32_t MathError = 0;
};

class ModelBatchTest : public CatalogueTest, public ::testing::WithParamInterface<ModelCase> {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    SelectModel(GetParam().Code, GetParam().Options);
    m_model = FindModel(GetParam().Code);
    m_x = GetParam().LinearX ? LinearSeries() : DilutionSeries();
    m_n = static_cast<int>(m_x.size()) - 1;
    engine::SetBatchPoints(m_points, m_x, m_n);
    ASSERT_TRUE(m_model->Batch->Prepare(m_points));
    m_work.assign(engine::kBatchWorkArrays * m_points.Padded, 0.0);
    m_y.assign(m_points.Padded, 0.0);
    m_d.assign(static_cast<std::size_t>(HighParamIndex() + 1) * m_points.Padded, 0.0);
  }

  PointResults PerPoint(const TVector& B, bool derivatives) {
    PointResults r;
    numeric::FmathStateInstance().LastMathError = kUntouched;
    std::feclearexcept(FE_ALL_EXCEPT);
    for (int i = 1; i <= m_n; ++i) r.Values.push_back(m_model->Value(m_x[i], B));
    try {
      for (int i = 1; derivatives && i <= m_n; ++i) {
        TVector d(HighParamIndex() + 1);
        m_model->Derivatives(m_model->Value, m_x[i], r.Values[i - 1], B, d);
        r.Derivatives.push_back(d);
      }
      r.Flags = std::fetestexcept(kFaultFlags);
    } catch (const numeric::ArithmeticFault&) {  // a fault the model detects itself
      r.Flags = kFaultFlags;
    }
    r.MathError = numeric::LastMathError();
    std::feclearexcept(FE_ALL_EXCEPT);
    return r;
  }

  // Runs the batch's values and derivatives at B and checks them against the per-point
  // functions wherever the batch gives them; returns whether both were given.
  bool CheckAt(const TVector& B) {
    const PointResults values = PerPoint(B, false);
    numeric::FmathStateInstance().LastMathError = kUntouched;
    std::feclearexcept(FE_ALL_EXCEPT);
    const bool valuesGiven = m_model->Batch->Values(m_points, B, m_work.data(), m_y.data());
    if (valuesGiven) {
      EXPECT_EQ(std::fetestexcept(kFaultFlags), 0) << "the batch raised a flag";
      EXPECT_EQ(values.Flags, 0) << "the per-point values raise a flag here";
      EXPECT_EQ(numeric::LastMathError(), values.MathError);
      double scale = 0;
      for (int k = LowParamIndex(); k <= HighParamIndex(); ++k) scale += std::fabs(B[k]);
      for (int i = 0; i < m_n; ++i) {
        EXPECT_NEAR(m_y[i], values.Values[i], 1e-12 * (std::fabs(values.Values[i]) + scale))
            << "value at X = " << m_x[i + 1];
      }
    }
    // The derivatives receive the per-point values, as the Hessian receives the stored ones.
    const PointResults derivatives = PerPoint(B, true);
    std::fill(m_y.begin(), m_y.end(), 0.0);
    std::copy(derivatives.Values.begin(), derivatives.Values.end(), m_y.begin());
    numeric::FmathStateInstance().LastMathError = kUntouched;
    std::feclearexcept(FE_ALL_EXCEPT);
    const bool derivativesGiven =
        m_model->Batch->Derivatives(m_points, B, m_y.data(), m_work.data(), m_d.data());
    if (derivativesGiven) {
      EXPECT_EQ(std::fetestexcept(kFaultFlags), 0) << "the batch raised a flag";
      EXPECT_EQ(derivatives.Flags, 0) << "the per-point derivatives raise a flag here";
      EXPECT_EQ(numeric::LastMathError(), derivatives.MathError);
      for (int k = LowParamIndex(); k <= HighParamIndex(); ++k) {
        double column = 0;
        for (int i = 0; i < m_n; ++i)
          column = std::fmax(column, std::fabs(derivatives.Derivatives[i][k]));
        for (int i = 0; i < m_n; ++i) {
          EXPECT_NEAR(m_d[k * m_points.Padded + i], derivatives.Derivatives[i][k], 1e-11 * column)
              << "dF/dB" << k << " at X = " << m_x[i + 1];
        }
      }
    }
    std::feclearexcept(FE_ALL_EXCEPT);
    return valuesGiven && derivativesGiven;
  }

  const ModelOperations* m_model = nullptr;
  TVector m_x;
  int m_n = 0;
  engine::BatchPoints m_points;
  std::vector<double> m_work, m_y, m_d;
};

// Parameters of curves as standards give them: the batch takes every one.
TEST_P(ModelBatchTest, AgreesWithThePerPointFunctionsOnRealisticCurves) {
  for (TVector B : GetParam().Realistic) {
    B.resize(5);
    EXPECT_TRUE(CheckAt(B)) << B[0] << " " << B[1] << " " << B[2] << " " << B[3] << " " << B[4];
  }
}

// Every parameter drawn from all magnitudes and both signs, sometimes integral, zero, infinite
// or not a number: the per-point functions take their fallbacks and raise their flags at many
// of these, and the batch must decline exactly there (it may decline more).
TEST_P(ModelBatchTest, DeclinesWhereThePerPointFunctionsFallBackOrFault) {
  std::mt19937 random(GetParam().Code * 10 + static_cast<int>(GetParam().Options[0]) +
                      2 * static_cast<int>(GetParam().Options[1]));
  std::uniform_real_distribution<double> exponent(-14, 14);
  std::uniform_int_distribution<int> kind(0, 19);
  int given = 0;
  for (int trial = 0; trial < 1500; ++trial) {
    TVector B(5);
    for (double& b : B) {
      switch (kind(random)) {
        case 0:
          b = 0;
          break;
        case 1:
          b = std::uniform_int_distribution<int>(-3, 3)(random);
          break;
        case 2:
          b = std::numeric_limits<double>::infinity();
          break;
        case 3:
          b = std::numeric_limits<double>::quiet_NaN();
          break;
        default:
          b = std::pow(10.0, exponent(random) / (kind(random) < 10 ? 1 : 7)) *
              (random() % 3 == 0 ? -1 : 1);
          break;
      }
    }
    given += CheckAt(B);
    if (::testing::Test::HasFailure()) break;
  }
  EXPECT_GT(given, 50) << "the batch declined nearly everything";
}

INSTANTIATE_TEST_SUITE_P(Models,
                         ModelBatchTest,
                         ::testing::ValuesIn(kModels),
                         [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
}  // namespace catalogue::testing
