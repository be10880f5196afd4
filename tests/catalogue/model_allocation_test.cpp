// The per-point work of a fit, model values and derivatives, allocates nothing: the optimiser
// calls them thousands of times per fit.
#include <gtest/gtest.h>

#include <cmath>

#include "catalogue/models.h"
#include "catalogue_test_support.h"
#include "engine/allocation_counter.h"

namespace catalogue::testing {
namespace {

struct HotPathCase {
  int Code;
  TVector Options;
  TVector B;
};

using HotPath = CatalogueTest;

TEST_F(HotPath, ValuesAndDerivativesAllocateNothing) {
  const HotPathCase cases[] = {
      {0, Options(), {1, 2}},
      {2, Options(3), {1, 2, 3, 4}},
      {5, Options(1), {0.2, 2, 0.35}},
      {10, Options(), {2.8, 80, 1.4}},
      {11, Options(1, 1), {0.1, 2.5, 0.8, 4, 1.5}},
      {13, Options(), {3.2, -1.3, 150, 0.05}},
      {14, Options(), {3, 0.9, 600, 0.08, 1.8}},
  };
  for (const HotPathCase& c : cases) {
    SelectModel(c.Code, c.Options);
    TVector D(c.B.size(), 0.0);
    double sum = 0;
    const long before = AllocationCount();
    for (double x : {0.0, 0.5, 3.0, 40.0, 900.0}) {
      const double y = ModelValue(x, c.B);
      ModelDerivatives(ModelValue, x, y, c.B, D);
      sum += y + D[0];
    }
    EXPECT_EQ(AllocationCount() - before, 0) << "code " << c.Code;
    EXPECT_TRUE(std::isfinite(sum)) << "code " << c.Code;
  }
}

}  // namespace
}  // namespace catalogue::testing
