#include "core/table/number_text.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

namespace core {
namespace {

struct SyntaxCase {
  const char* text;
  bool isNumber;
  double value;
};

TEST(NumberTextTest, AcceptsExactlyTheTableSyntax) {
  const SyntaxCase cases[] = {
      {"1.5", true, 1.5},        {"-2", true, -2},    {"+3", true, 3},     {"  7", true, 7},
      {".5", true, 0.5},         {"5.", true, 5},     {"1e3", true, 1000}, {"1E+3", true, 1000},
      {"-2.5e-2", true, -0.025}, {"007", true, 7},    {"0", true, 0},      {"", false, 0},
      {" ", false, 0},           {".", false, 0},     {"-", false, 0},     {"abc", false, 0},
      {"2 ", false, 0},          {"1,5", false, 0},   {"1e", false, 0},    {"1e+", false, 0},
      {"e5", false, 0},          {"1.2.3", false, 0}, {"+-1", false, 0},   {"0x10", false, 0},
      {"inf", false, 0},         {"nan", false, 0},   {"1 2", false, 0},   {"\t5", false, 0},
      {"５", false, 0},          {"1d3", false, 0},
  };
  for (const SyntaxCase& c : cases) {
    const std::optional<double> value = ParseNumber(QString::fromUtf8(c.text));
    EXPECT_EQ(value.has_value(), c.isNumber) << '"' << c.text << '"';
    if (c.isNumber && value) {
      EXPECT_DOUBLE_EQ(*value, c.value) << c.text;
    }
  }
}

TEST(NumberTextTest, TooLargeIsNoNumberButTooSmallIsZero) {
  EXPECT_FALSE(ParseNumber(u"1e999"));
  EXPECT_FALSE(ParseNumber(u"-123456e400"));
  const std::optional<double> tiny = ParseNumber(u"1e-999");
  ASSERT_TRUE(tiny);
  EXPECT_EQ(*tiny, 0.0);
  const std::optional<double> negativeTiny = ParseNumber(u"-0.0001e-400");
  ASSERT_TRUE(negativeTiny);
  EXPECT_EQ(*negativeTiny, 0.0);
  EXPECT_TRUE(std::signbit(*negativeTiny));
  EXPECT_TRUE(ParseNumber(u"0e99999"));
}

TEST(NumberTextTest, DecimalPointIsAlwaysAPeriod) {
  const QLocale saved;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::optional<double> point = ParseNumber(u"1.25");
  const bool commaAccepted = ParseNumber(u"1,25").has_value();
  const QString formatted = FormatFixedDecimals(1.25, 2);
  QLocale::setDefault(saved);
  ASSERT_TRUE(point);
  EXPECT_EQ(*point, 1.25);
  EXPECT_FALSE(commaAccepted);
  EXPECT_EQ(formatted, u"1.25");
}

TEST(NumberTextTest, TrimRemovesControlCharactersAndBlanksAtBothEnds) {
  EXPECT_EQ(TrimBlanks(u" \t1.5\r\n "), u"1.5");
  EXPECT_EQ(TrimBlanks(u"a b"), u"a b");
  EXPECT_EQ(TrimBlanks(u"   "), u"");
}

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(NumberTextTest, FixedDecimals) {
  const FixedCase cases[] = {
      {1.5, 5, "1.50000"},         {2, 5, "2.00000"}, {-0.03, 5, "-0.03000"},       {2.5, 0, "3"},
      {-0.000001, 5, "0.00000"},   {-0.0, 2, "0.00"}, {1e-3, 12, "0.001000000000"}, {1.25, -3, "1"},
      {123456.789, 1, "123456.8"},
  };
  for (const FixedCase& c : cases) {
    EXPECT_EQ(FormatFixedDecimals(c.value, c.decimals).toStdString(), c.text)
        << c.value << " with " << c.decimals;
  }
}

}  // namespace
}  // namespace core
