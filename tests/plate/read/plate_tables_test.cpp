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
  };
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const PlateTextError error = c.kind == Standards   ? ReadStandardsTable(text).Error
                                 : c.kind == Dilutions ? ReadDilutionTable(text).Error
                                                       : ReadQcTable(text).Error;
    EXPECT_EQ(error.Message().toStdString(), c.message) << c.text;
  }
}

}  // namespace
}  // namespace plate
