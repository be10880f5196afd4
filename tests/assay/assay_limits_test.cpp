// The one rule for the acceptance limits: each limit's edges, counts whole, and every default
// within its range.
#include "assay/assay_limits.h"

#include <gtest/gtest.h>

#include <cmath>

namespace assay {
namespace {

TEST(AssayLimitsTest, EachLimitTakesItsRangeAndNothingElse) {
  const struct {
    AssayLimit limit;
    std::vector<double> taken, refused;
  } cases[] = {
      {AssayLimit::ReLimit, {0.1, 20, 1000}, {0, 0.09, 1000.5, -5}},
      {AssayLimit::ReLimitEdge, {0.1, 1000}, {0, 1001}},
      {AssayLimit::CvLimit, {0.1, 12.5, 1000}, {0, -0.1, 2000}},
      {AssayLimit::PassFraction, {0, 75, 100}, {-1, 100.1}},
      {AssayLimit::MinLevels, {1, 6, 127}, {0, 2.5, 128, -1}},
  };
  for (const auto& c : cases) {
    for (double value : c.taken) EXPECT_TRUE(InRange(c.limit, value)) << value;
    for (double value : c.refused) EXPECT_FALSE(InRange(c.limit, value)) << value;
    for (double value : {NAN, INFINITY, -INFINITY}) EXPECT_FALSE(InRange(c.limit, value));
  }
}

TEST(AssayLimitsTest, EveryLimitIsSetAndReadAsItsOwnField) {
  AssaySettings settings;
  for (AssayLimit limit : kAssayLimits) {
    EXPECT_TRUE(InRange(limit, LimitValue(settings, limit)));  // the defaults hold
  }
  SetLimit(settings, AssayLimit::ReLimit, 11);
  SetLimit(settings, AssayLimit::ReLimitEdge, 12);
  SetLimit(settings, AssayLimit::PassFraction, 13);
  SetLimit(settings, AssayLimit::MinLevels, 14);
  SetLimit(settings, AssayLimit::CvLimit, 15);
  EXPECT_EQ(settings, (AssaySettings{11, 12, 13, 14, 15}));
  for (AssayLimit limit : kAssayLimits) {
    SetLimit(settings, limit, LimitValue(settings, limit) + 1);
  }
  EXPECT_EQ(settings, (AssaySettings{12, 13, 14, 15, 16}));
}

TEST(AssayLimitsTest, TheRangeInWords) {
  EXPECT_EQ(RangeWords(AssayLimit::ReLimit), u"a percentage from 0.1 to 1000");
  EXPECT_EQ(RangeWords(AssayLimit::PassFraction), u"a percentage from 0 to 100");
  EXPECT_EQ(RangeWords(AssayLimit::MinLevels), u"a whole number from 1 to 127");
}

}  // namespace
}  // namespace assay
