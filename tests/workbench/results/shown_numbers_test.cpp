// How the results window writes its numbers: significant digits, trailing zeros in a column and
// not in a line, ranges in brackets, a column lined up at its decimal points.
#include "workbench/results/shown_numbers.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

struct NumberCase {
  double value;
  int digits;
  const char* inText;
  const char* inColumn;
};

TEST(ShownNumbersTest, SignificantDigitsWithTrailingZerosOnlyInAColumn) {
  const NumberCase cases[] = {
      {8.594, 6, "8.594", "8.59400"},
      {0.0880241, 6, "0.0880241", "0.0880241"},
      {152.74512, 6, "152.745", "152.745"},
      {0.037599999999999995, 6, "0.0376", "0.0376000"},  // a plate's blank mean
      {1000, 6, "1000", "1000.00"},
      {-1.5053, 6, "-1.5053", "-1.50530"},
      {39.907016, 4, "39.91", "39.91"},
      {1234567, 6, "1.23457e+06", "1.23457e+06"},
      {0, 6, "0", "0.00000"},
      {2.5, 1, "2.5", "2.5"},  // fewer than two digits are two
  };
  for (const NumberCase& c : cases) {
    EXPECT_EQ(WrittenNumber(c.value, c.digits, Written::InText), QString::fromLatin1(c.inText))
        << c.value;
    EXPECT_EQ(WrittenNumber(c.value, c.digits, Written::InColumn), QString::fromLatin1(c.inColumn))
        << c.value;
  }
  EXPECT_EQ(WrittenNumber(std::nullopt, 6, Written::InText), u"—");
  EXPECT_EQ(WrittenPercent(6.83967), u"6.8");
  EXPECT_EQ(WrittenPercent(std::nullopt), u"—");
}

TEST(ShownNumbersTest, RangesAreWrittenInBracketsLowFirst) {
  EXPECT_EQ(WrittenRange(-1.5053, -1.14365, 6, Written::InText), u"[-1.5053, -1.14365]");
  EXPECT_EQ(WrittenRange(1.14365, 1.5053, 6, Written::InColumn), u"[1.14365, 1.50530]");
  EXPECT_EQ(WrittenRange(std::nullopt, 12.3651, 6, Written::InText), u"[—, 12.3651]");
}

TEST(ShownNumbersTest, AColumnLinesUpByWhatFollowsTheDecimalPoint) {
  const struct {
    const char* text;
    std::optional<QString> after;
  } cases[] = {
      {"3.26409", QStringLiteral(".26409")},
      {"150.657", QStringLiteral(".657")},
      {"12", QString()},
      {"<7.81250", QStringLiteral(".81250")},
      {">1000", QString()},
      {"-5", QString()},
      {"1.23457e+06", std::nullopt},
      {"—", std::nullopt},
      {"[1.2, 3.4]", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PartAfterThePoint(QString::fromUtf8(c.text)), c.after) << c.text;
  }
}

}  // namespace
}  // namespace workbench
