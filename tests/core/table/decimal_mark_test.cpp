// The decimal mark by evidence: a cell proves a comma or a point only where no thousands
// separator could stand, and a text that proves neither reads its doubtful cells as no guess.
#include "core/table/decimal_mark.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

TEST(DecimalMarkTest, ACellProvesItsMarkOnlyWhereNoThousandsSeparatorFits) {
  const struct {
    const char* cell;
    DecimalEvidence evidence;
  } cases[] = {
      {"3,0827", DecimalEvidence::Comma},     {"1,5", DecimalEvidence::Comma},
      {"0,758", DecimalEvidence::Comma},      {"-0,758", DecimalEvidence::Comma},
      {",5", DecimalEvidence::Comma},         {"1234,567", DecimalEvidence::Comma},
      {"2,125E3", DecimalEvidence::Comma},    {"0.123", DecimalEvidence::Point},
      {"1.5", DecimalEvidence::Point},        {"12.3456", DecimalEvidence::Point},
      {"782,758", DecimalEvidence::Ambiguous}, {"-782,758", DecimalEvidence::Ambiguous},
      {"1.234", DecimalEvidence::Ambiguous},  {"999.000", DecimalEvidence::Ambiguous},
      {"150", DecimalEvidence::None},         {"1,234,567", DecimalEvidence::None},
      {"1.234,5", DecimalEvidence::None},     {"n.d.", DecimalEvidence::None},
      {"OVRFLW", DecimalEvidence::None},      {"", DecimalEvidence::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CellEvidence(QString::fromLatin1(c.cell)), c.evidence) << c.cell;
  }
}

TEST(DecimalMarkTest, ATextTakesTheMarkItsCellsProveOrElseTheOneGiven) {
  const auto mark = [](std::initializer_list<const char*> cells, DecimalChoice choice) {
    DecimalTally tally;
    for (const char* cell : cells) tally.Add(QString::fromLatin1(cell));
    return tally.Mark(choice);
  };
  const DecimalChoice byText = DecimalChoice::Evidence;
  EXPECT_EQ(mark({"150", "3,0827", "n.d."}, byText), DecimalMark::Comma);
  EXPECT_EQ(mark({"150", "0.05", "782,758"}, byText), DecimalMark::Point);
  EXPECT_EQ(mark({"150", "782,758"}, byText), DecimalMark::Undecided);
  EXPECT_EQ(mark({"0,5", "0.5"}, byText), DecimalMark::Point);
  EXPECT_EQ(mark({"150", "782,758"}, DecimalChoice::Comma), DecimalMark::Comma);
  EXPECT_EQ(mark({"150", "782,758"}, DecimalChoice::Point), DecimalMark::Point);
  // The choice settles a doubt; it does not overrule what the text proves.
  EXPECT_EQ(mark({"0,5"}, DecimalChoice::Point), DecimalMark::Comma);
}

TEST(DecimalMarkTest, CellsReadWithTheMark) {
  const struct {
    const char* cell;
    DecimalMark mark;
    std::optional<double> value;
    bool undecided;
  } cases[] = {
      {"3,0827", DecimalMark::Comma, 3.0827, false},
      {"1.5", DecimalMark::Comma, std::nullopt, false},  // a thousands point
      {"1.5", DecimalMark::Point, 1.5, false},
      {"3,0827", DecimalMark::Point, std::nullopt, false},
      {"782,758", DecimalMark::Undecided, std::nullopt, true},
      {"1.234", DecimalMark::Undecided, std::nullopt, true},
      {"0.25", DecimalMark::Undecided, 0.25, false},
      {"150", DecimalMark::Undecided, 150, false},
  };
  for (const auto& c : cases) {
    const DecimalCell read = ReadDecimalCell(QString::fromLatin1(c.cell), c.mark);
    EXPECT_EQ(read.Value, c.value) << c.cell;
    EXPECT_EQ(read.Undecided, c.undecided) << c.cell;
  }
  EXPECT_EQ(DecimalReading(u"782,758"), QStringLiteral("782.758"));
  EXPECT_EQ(ThousandsReading(u"782,758"), QStringLiteral("782758"));
}

}  // namespace
}  // namespace core
