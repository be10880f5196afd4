#include "core/report/format_fixed.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

namespace core {
namespace {

struct FixedCase {
  int width, decimals;
  double value;
  const char* text;
};

TEST(FormatFixedTest, RightAlignsFixedPointText) {
  const double inf = std::numeric_limits<double>::infinity();
  const FixedCase cases[] = {
      {12, 4, 0.12, "      0.1200"},
      {15, 5, -0.5, "       -0.50000"},
      {6, 2, 16.666666, " 16.67"},
      {1, 0, 12, "12"},  // no decimal point
      {1, 5, 0.0001, "0.00010"},
      {4, 2, 12345.678, "12345.68"},  // longer than the width: not cut
      {12, 4, 1e20, "100000000000000000000.0000"},
      {12, 4, -0.00004, "      0.0000"},  // rounds to zero: no minus sign
      {12, 4, -0.0, "      0.0000"},
      {12, 4, -0.00005001, "     -0.0001"},
      {6, 2, inf, "   INF"},
      {6, 2, -inf, "  -INF"},
      {6, 2, std::numeric_limits<double>::quiet_NaN(), "   NAN"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FormatFixed(c.width, c.decimals, c.value).toStdString(), c.text)
        << c.width << "." << c.decimals << " of " << c.value;
  }
}

TEST(FormatFixedTest, IgnoresTheDefaultLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatFixed(8, 3, -1234.5).toStdString(), "-1234.500");
  QLocale::setDefault(saved);
}

TEST(FixedOrDashesTest, DashesStandForValuesThatCouldNotBeComputed) {
  EXPECT_EQ(FixedOrDashes(12, 4, 2.5).toStdString(), "      2.5000");
  EXPECT_EQ(FixedOrDashes(12, 4, std::numeric_limits<double>::quiet_NaN()).toStdString(),
            "      ------");
  EXPECT_EQ(FixedOrDashes(1, 5, std::numeric_limits<double>::infinity()).toStdString(), "------");
}

}  // namespace
}  // namespace core
