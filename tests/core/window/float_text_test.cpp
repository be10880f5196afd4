#include "core/window/float_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>

namespace core {
namespace {

struct FormatCase {
  double value;
  const char* text;
};

TEST(FloatTextTest, GeneralFormatWithFifteenSignificantDigits) {
  const FormatCase cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {123456789012345, "123456789012345"},
      {999999999999999.9, "1E15"},
      {1e15, "1E15"},
      {1.5e20, "1.5E20"},
      {-1.25e100, "-1.25E100"},
      {0.00001, "0.00001"},
      {0.000012345, "0.000012345"},
      {9.99e-6, "9.99E-6"},
      {-2.5e-10, "-2.5E-10"},
      {1e-300, "1E-300"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FloatToText(c.value).toStdString(), c.text) << "value " << c.value;
  }
}

TEST(FloatTextTest, ReadsSignedDecimalsWithExponentsBetweenBlanks) {
  const std::pair<const char*, double> numbers[] = {
      {"1.5", 1.5},   {" -2e3 ", -2000}, {"+.5", 0.5},       {"5.", 5},
      {"1E-7", 1e-7}, {"\t0\t", 0},      {"1.5E20", 1.5e20},
  };
  for (const auto& [text, value] : numbers) {
    const std::optional<double> read = TextToFloat(QString::fromUtf8(text));
    ASSERT_TRUE(read.has_value()) << text;
    EXPECT_EQ(*read, value) << text;
  }
  const char* notNumbers[] = {"",     "abc", "1,5", "1e",  "1e999", "inf",         "nan",
                              "0x10", ".",   "1 2", "--1", "1.2.3", "\xEF\xBC\x91"};
  for (const char* text : notNumbers) {
    EXPECT_FALSE(TextToFloat(QString::fromUtf8(text)).has_value()) << text;
  }
}

TEST(FloatTextTest, ShownValuesReadBackToFifteenDigits) {
  for (const double value : {1.0 / 3, -123.456e-12, 6.02214076e23, 0.05, 1e-5}) {
    const std::optional<double> read = TextToFloat(FloatToText(value));
    ASSERT_TRUE(read.has_value()) << value;
    EXPECT_NEAR(*read, value, std::abs(value) * 1e-14) << value;
  }
}

TEST(FloatTextTest, IgnoresACommaDecimalLocale) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QString text = FloatToText(12.5);
  const std::optional<double> read = TextToFloat(QStringLiteral("12.5"));
  const std::optional<double> comma = TextToFloat(QStringLiteral("12,5"));
  QLocale::setDefault(saved);
  EXPECT_EQ(text.toStdString(), "12.5");
  EXPECT_EQ(read, 12.5);
  EXPECT_FALSE(comma.has_value());
}

}  // namespace
}  // namespace core
