// Data that no model suits must end every fit: with a result code, or with the arithmetic
// fault that the Regress command reports. Nothing may hang or crash.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

struct ModelChoice {
  int Code;
  TVector Options;
};

const ModelChoice kNonlinearModels[] = {
    {5, Options(0)},     {5, Options(1)},     {10, Options()},
    {11, Options(0, 0)}, {11, Options(0, 1)}, {11, Options(1, 0)},
    {11, Options(1, 1)}, {13, Options()},     {14, Options()},
};

struct DegenerateData {
  const char* Name;
  Points Data;
};

void PrintTo(const DegenerateData& d, std::ostream* os) { *os << d.Name; }

class DegenerateFit : public CatalogueTest, public ::testing::WithParamInterface<DegenerateData> {};

TEST_P(DegenerateFit, EndsWithACodeOrAFault) {
  for (const ModelChoice& model : kNonlinearModels) {
    Points points = GetParam().Data;
    SelectModel(model.Code, model.Options);
    // As the Regress command runs it: a fault flag left raised also counts as a fault.
    try {
      const AppFit fit = numeric::RunGuarded([&] { return FitLikeTheApplication(points); });
      EXPECT_LE(fit.Result, 0) << "code " << model.Code;
    } catch (const numeric::ArithmeticFault&) {
      EXPECT_FALSE(numeric::FaultFlagsRaised());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Data,
    DegenerateFit,
    ::testing::Values(
        DegenerateData{"SinglePoint", MakePoints({{5, 1}})},
        DegenerateData{"TwoPoints", MakePoints({{1, 0.5}, {10, 1.5}})},
        DegenerateData{"AllResponsesEqual", MakePoints({{1, 2}, {10, 2}, {100, 2}, {1000, 2}})},
        DegenerateData{"AllResponsesZero", MakePoints({{1, 0}, {10, 0}, {100, 0}})},
        DegenerateData{"AllXEqual", MakePoints({{7, 0.5}, {7, 1.0}, {7, 1.5}, {7, 2.0}})},
        DegenerateData{"AllXZero", MakePoints({{0, 0.5}, {0, 1.0}, {0, 1.5}})},
        DegenerateData{"NegativeX", MakePoints({{-8, 0.2}, {-4, 0.5}, {-2, 1.2}, {-1, 2.0}})},
        DegenerateData{"NegativeResponses", MakePoints({{1, -2}, {2, -1.5}, {4, -1}, {8, -0.2}})},
        DegenerateData{"NoTrend", MakePoints({{1, 1}, {2, 3}, {4, 1}, {8, 3}, {16, 1}})},
        DegenerateData{"HugeValues", MakePoints({{1e150, 1e200}, {2e150, 3e200}, {4e150, 2e200}})},
        DegenerateData{"TinyValues",
                       MakePoints({{1e-300, 1e-300}, {2e-300, 3e-300}, {4e-300, 4e-300}})}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
}  // namespace catalogue::testing
