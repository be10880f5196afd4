// The standards, dilution and QC tables: separators, header, decimal comma, and each rejection
// at its line and cell.
#include "plate/read/plate_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace plate {
namespace {

TEST(PlateTables, StandardsInEveryAcceptedForm) {
  const std::map<int, double> expected{{1, 1000}, {2, 333.5}, {10, 0}};
  for (const char* text : {
           "S1\t1000\nS2\t333.5\nS10\t0\n",
           "Level;Concentration\r\nS1;1000\r\nS2;333,5\r\ns10;0\r\n",
           "# from the kit insert\nS1, 1000\n\nS2, 333.5\nS10,0",
           "  S1   1000\nS2 333.5\nS10 0\n",
           "\"S1\",\"1000\"\n\"S2\",\"333.5\"\nS10,0\n",
       }) {
    const PlateRead<std::map<int, double>> read = ReadStandardsTable(QString::fromUtf8(text));
    ASSERT_TRUE(read.Value) << text << ": " << read.Error.Message().toStdString();
    EXPECT_EQ(*read.Value, expected) << text;
  }
}

TEST(PlateTables, DilutionsAndQcsByTheirLabels) {
  const auto dilutions =
      ReadDilutionTable(QStringLiteral("sample\tdilution\nU1\t10\nSerum 4\t2,5\n"));
  ASSERT_TRUE(dilutions.Value);
  EXPECT_EQ(*dilutions.Value, (std::map<QString, double>{{"U1", 10}, {"Serum 4", 2.5}}));
  const auto qcs = ReadQcTable(QStringLiteral("QLow\t8\nQHigh\t400\n"));
  ASSERT_TRUE(qcs.Value);
  EXPECT_EQ(*qcs.Value, (std::map<QString, double>{{"QLow", 8}, {"QHigh", 400}}));
}

TEST(PlateTables, EachRejectionNamesItsLineAndCell) {
  enum Kind { Standards, Dilutions, Qcs };
  const struct {
    Kind kind;
    const char* text;
    const char* message;
  } cases[] = {
      {Standards, "S1\t1000\nX2\t500\n",
       "line 2, column 1: \"X2\" is not a standard level S1, S2, ..."},
      {Standards, "S1\t1000\nS2\tabc\n", "line 2, column 2: \"abc\" is not a number"},
      {Standards, "S1\t1000\n\ns01\t500\n", "line 3, column 1: s01 is also on line 1"},
      {Standards, "S1\t1000\nS2\n", "line 2: a line holds a name and a value"},
      {Standards, "S1\t1000\t5\n", "line 1, column 3: a line holds a name and a value"},
      {Dilutions, "U1\t10\nU2\t0\n", "line 2, column 1: the dilution of U2 must be above 0"},
      {Qcs, "QLow\t8\nHigh\t400\n", "line 2, column 1: \"High\" is not a QC label Q<name>"},
      {Qcs, "QLow\t-8\n", "line 1, column 1: the nominal concentration of QLow must be above 0"},
      {Standards, "S1\t1000\nS2\t-5\n",
       "line 2, column 2: the concentration of S2 must be 0 or above"},
      {Standards, "S1\t1,000\nS2\t500\n",
       "line 1, column 2: \"1,000\" may be 1.000 or 1000: nothing else in the text shows its "
       "decimal mark; say --decimal comma or --decimal point"},
      {Dilutions, "U1\t2.5\nU2\t1,5\n", "line 2, column 2: \"1,5\" is not a number"},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const PlateTextError error = c.kind == Standards   ? ReadStandardsTable(text).Error
                                 : c.kind == Dilutions ? ReadDilutionTable(text).Error
                                                       : ReadQcTable(text).Error;
    EXPECT_EQ(error.Message().toStdString(), c.message) << c.text;
  }
}

// A standard level by any of its usual names, and the decimal mark by what the values prove or
// by the user's word.
TEST(PlateTables, LevelsByTheirUsualNamesAndTheDecimalMarkByEvidence) {
  const auto levels = ReadStandardsTable(QStringLiteral("STD1\t1000\nStandard 2\t500\nS 3\t0\n"));
  ASSERT_TRUE(levels.Value) << levels.Error.Message().toStdString();
  EXPECT_EQ(*levels.Value, (std::map<int, double>{{1, 1000}, {2, 500}, {3, 0}}));

  const QString thousands = QStringLiteral("U2\t10\nU1\t1,250\n");
  EXPECT_FALSE(ReadDilutionTable(thousands).Value);
  const auto comma =
      ReadDilutionTable(thousands, {TableHeader::Allowed, core::DecimalChoice::Comma});
  ASSERT_TRUE(comma.Value);
  EXPECT_EQ(comma.Value->at(QStringLiteral("U1")), 1.25);
  const auto point =
      ReadDilutionTable(thousands, {TableHeader::Allowed, core::DecimalChoice::Point});
  EXPECT_EQ(point.Error.Message(), QStringLiteral("line 2, column 2: \"1,250\" is not a number"));
  // One value that proves the comma decides the others.
  const auto proven = ReadDilutionTable(QStringLiteral("U1\t1,250\nU2\t2,5\n"));
  ASSERT_TRUE(proven.Value);
  EXPECT_EQ(proven.Value->at(QStringLiteral("U1")), 1.25);
}

}  // namespace
}  // namespace plate
