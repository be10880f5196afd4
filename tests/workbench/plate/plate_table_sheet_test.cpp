// The import dialog's small tables: pasted as a file holds them, read back by the table readers
// row for line, and following the names the layout uses.
#include "workbench/plate/plate_table_sheet.h"

#include <gtest/gtest.h>

#include "plate/read/plate_tables.h"

namespace workbench {
namespace {

plate::PlateLayout LayoutOf(const QString& text) {
  const plate::PlateRead<plate::PlateLayout> read = plate::ReadPlateLayout(text);
  EXPECT_TRUE(read.Value) << read.Error.Message().toStdString();
  return read.Value.value_or(plate::PlateLayout{});
}

TEST(PlateTableSheet, APastedFileReadsBackRowForLine) {
  PlateTableSheet table(PlateTableKind::Standards);
  const PlateTableSheet::PasteSummary pasted = table.Paste(
      0,
      QStringLiteral("# from the kit insert\nLevel;Concentration\nS1;1000\nS2;333,33\nS3;111;x\n"));
  EXPECT_EQ(pasted.Rows, 3);
  EXPECT_EQ(pasted.LinesWithExtras, 1);
  EXPECT_EQ(table.Cell(1, PlateTableSheet::kValue), u"333,33");
  table.SetCell(4, PlateTableSheet::kName, QStringLiteral("S5"));  // a row without a value
  table.SetCell(5, PlateTableSheet::kName, QStringLiteral("S6"));
  table.SetCell(5, PlateTableSheet::kValue, QStringLiteral("1,5"));
  const auto read = plate::ReadStandardsTable(table.Text(), plate::TableHeader::None);
  ASSERT_TRUE(read.Value) << read.Error.Message().toStdString();
  EXPECT_EQ(*read.Value, (std::map<int, double>{{1, 1000}, {2, 333.33}, {3, 111}, {6, 1.5}}));

  // A rejection's line is the table's row; a first row is not a header here.
  table.SetCell(0, PlateTableSheet::kValue, QStringLiteral("1000O"));
  const auto typo = plate::ReadStandardsTable(table.Text(), plate::TableHeader::None);
  ASSERT_FALSE(typo.Value);
  EXPECT_EQ(typo.Error.Line, 1);
  EXPECT_EQ(typo.Error.Column, 2);
  table.SetCell(0, PlateTableSheet::kValue, QStringLiteral("1000"));
  table.SetCell(4, PlateTableSheet::kValue, QStringLiteral("12"));
  table.SetCell(4, PlateTableSheet::kName, QStringLiteral("s02"));
  const auto twice = plate::ReadStandardsTable(table.Text(), plate::TableHeader::None);
  ASSERT_FALSE(twice.Value);
  EXPECT_EQ(twice.Error.Message(), u"line 5, column 1: s02 is also on line 2");

  // A name the readers would split or unquote goes in quotes.
  PlateTableSheet dilutions(PlateTableKind::Dilutions);
  dilutions.SetCell(0, PlateTableSheet::kName, QStringLiteral("Serum \"A\"\tre-run"));
  dilutions.SetCell(0, PlateTableSheet::kValue, QStringLiteral("2"));
  const auto factors = plate::ReadDilutionTable(dilutions.Text(), plate::TableHeader::None);
  ASSERT_TRUE(factors.Value) << factors.Error.Message().toStdString();
  EXPECT_EQ(*factors.Value, (std::map<QString, double>{{"Serum \"A\"\tre-run", 2}}));
}

TEST(PlateTableSheet, RowsFollowTheNamesTheLayoutUses) {
  const plate::PlateLayout layout = LayoutOf(QStringLiteral(
      "A1\tS2\nA2\tS1\nB1\tU10\nB2\tU2\nC1\tQLow\nC2\tB\nD1\tSerum\nD2\tU2\nE1\tQHigh\n"));
  PlateTableSheet standards(PlateTableKind::Standards);
  EXPECT_EQ(standards.NamesIn(layout), (QStringList{"S1", "S2"}));
  PlateTableSheet dilutions(PlateTableKind::Dilutions);
  EXPECT_EQ(dilutions.NamesIn(layout), (QStringList{"Serum", "U2", "U10", "QHigh", "QLow"}));
  PlateTableSheet qcs(PlateTableKind::Qcs);
  EXPECT_EQ(qcs.NamesIn(layout), (QStringList{"QHigh", "QLow"}));

  // A value typed for a level keeps its row (s01 is S1); a level the layout no longer uses keeps
  // its row only while it has a value.
  standards.Paste(0, QStringLiteral("S7\t1\nS3\t\ns01\t500\n"));
  standards.FollowNames(standards.NamesIn(layout));
  ASSERT_EQ(standards.RowCount(), 3);
  EXPECT_EQ(standards.Cell(0, 0), u"s01");
  EXPECT_EQ(standards.Cell(0, 1), u"500");
  EXPECT_EQ(standards.Cell(1, 0), u"S2");
  EXPECT_EQ(standards.Cell(1, 1), QString());
  EXPECT_EQ(standards.Cell(2, 0), u"S7");
  EXPECT_EQ(standards.RowOf(QStringLiteral("S01")), 0);
  EXPECT_EQ(standards.RowOf(QStringLiteral("S3")), -1);
  // Other tables match names exactly.
  qcs.Paste(0, QStringLiteral("qlow\t8\n"));
  qcs.FollowNames(qcs.NamesIn(layout));
  EXPECT_EQ(qcs.RowOf(QStringLiteral("QLow")), 1);
  EXPECT_EQ(qcs.Cell(1, 1), QString());
  EXPECT_EQ(qcs.RowOf(QStringLiteral("qlow")), 2);
}

}  // namespace
}  // namespace workbench
