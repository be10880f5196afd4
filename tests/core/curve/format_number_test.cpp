#include "core/curve/format_number.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace core {
namespace {

struct FormatCase {
  double value;
  const char* text;
};

TEST(FormatNumberTest, FixedSixDecimalsWithoutTrailingZeros) {
  const FormatCase cases[] = {
      {12.5, "12.5"},        {100, "100"},
      {-1e-7, "0"},          {0, "0"},
      {-0.0, "0"},           {-2.25, "-2.25"},
      {1.0 / 3, "0.333333"}, {2.0 / 3, "0.666667"},
      {1e-6, "0.000001"},    {4e-7, "0"},
      {-6e-7, "-0.000001"},  {1234567.0, "1234567"},
      {0.1, "0.1"},          {1e20, "100000000000000000000"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatNumber(c.value).toStdString(), c.text) << "value " << c.value;
  }
}

TEST(FormatNumberTest, IgnoresTheDefaultLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QString text = FormatNumber(12.5);
  QLocale::setDefault(saved);
  EXPECT_EQ(text.toStdString(), "12.5");
}

}  // namespace
}  // namespace core
