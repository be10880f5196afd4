// A rejection worded in both languages from the same facts: the readers' errors as the command
// line prints them and as the import dialog shows them, with their place and well.
#include "plate/read/plate_errors.h"

#include <gtest/gtest.h>

#include <string>

#include "plate/read/plate_tables.h"
#include "plate/run/plate_contents.h"

namespace plate {
namespace {

TEST(PlateErrors, TheReadersRejectionsInChineseWithTheirPlace) {
  const auto grid = [](const char* text) { return ReadPlateCells(QString::fromUtf8(text)).Error; };
  const auto standards = [](const char* text) {
    return ReadStandardsTable(QString::fromUtf8(text)).Error;
  };
  QString fourteen;
  for (int r = 0; r < 8; ++r) fourteen += QStringLiteral("1;2;3;4;5;6;7;8;9;10;11;12;13\n");
  const struct {
    PlateTextError error;
    const char* english;
    const char* chinese;
  } cases[] = {
      {grid(""), "the text holds no plate", "文本中没有板数据"},
      {grid("Well,OD\nA1,0.5\nZ1,0.7\n"), "line 3, column 1: \"Z1\" is not a well (A1 to P24)",
       "第 3 行第 1 列: \"Z1\" 不是孔位 (A1 到 P24)"},
      {grid("A1;1\nA01;2\n"), "line 2, column 1: well A1 is also on line 1",
       "第 2 行第 1 列: 孔 A1 在第 1 行已经出现"},
      {grid("1\t2\n3\t4\n"), "line 2: the grid ends after 2 rows; a plate has 8 (A–H) or 16 (A–P)",
       "第 2 行: 只有 2 行; 板应有 8 行 (A–H) 或 16 行 (A–P)"},
      {ReadPlateCells(fourteen).Error,
       "line 1, column 13: row A has more than 12 cells on a 96-well (8 × 12) plate",
       "第 1 行第 13 列: A 行多于 12 个单元格 (96 孔板 (8 × 12))"},
      {standards("S1\t1000\nQ2\t5\n"),
       "line 2, column 1: \"Q2\" is not a standard level S1, S2, ...",
       "第 2 行第 1 列: \"Q2\" 不是标准品水平 S1, S2, ..."},
      {ReadQcTable(QStringLiteral("QLow\t8\nQLow\t9\n")).Error,
       "line 2, column 1: QLow is also on line 1", "第 2 行第 1 列: QLow 与第 1 行重复"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.error.Message().toStdString(), c.english);
    EXPECT_EQ(PlacedPlateIssueWords(c.error).toStdString(), c.chinese) << c.english;
  }
}

TEST(PlateErrors, APlatesRejectionNamesItsWell) {
  const PlateRead<PlateGrid> grid = ReadPlateGrid(QStringLiteral("A1;1\nB1;x\nH12;2\n"));
  const PlateRead<PlateLayout> layout = ReadPlateLayout(QStringLiteral("A1;S1\nB1;U7\n"));
  ASSERT_TRUE(grid.Value && layout.Value);
  const PlateTables tables{{{1, 10}}, {}, {}};
  const PlateTextError error = BuildPlateContents(*grid.Value, *layout.Value, tables).Error;
  EXPECT_EQ(error.Issue, PlateIssue::WellNotANumber);
  EXPECT_EQ(error.At, (Well{1, 0}));
  EXPECT_EQ(error.Message(), u"line 2, column 2: well B1 (U7): \"x\" is not a number");
  EXPECT_EQ(PlacedPlateIssueWords(error), u"第 2 行第 2 列: 孔 B1 (U7) 的读数 \"x\" 不是数字");
  EXPECT_EQ(FormatWords(kPlate384), u"384 孔板 (16 × 24)");
}

}  // namespace
}  // namespace plate
