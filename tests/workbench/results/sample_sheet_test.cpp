// The results window's samples table: each bad cell marked with its reason while the other rows
// still give wells, pasting rows and columns, a plate's wells, a CSV file.
#include "workbench/results/sample_sheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace workbench {
namespace {

constexpr int kName = SampleSheet::kName;
constexpr int kResponse = SampleSheet::kResponse;
constexpr int kDilution = SampleSheet::kDilution;

std::vector<std::string> WellTexts(const SampleSheet& sheet) {
  std::vector<std::string> texts;
  for (const assay::SampleInput& well : sheet.Wells()) {
    texts.push_back(QStringLiteral("%1 %2 %3")
                        .arg(well.Name)
                        .arg(well.Response, 0, 'g', 17)
                        .arg(well.Dilution, 0, 'g', 17)
                        .toStdString());
  }
  return texts;
}

void SetRow(
    SampleSheet& sheet, int row, const char* name, const char* response, const char* dilution) {
  sheet.SetCell(row, kName, QString::fromUtf8(name));
  sheet.SetCell(row, kResponse, QString::fromUtf8(response));
  sheet.SetCell(row, kDilution, QString::fromUtf8(dilution));
}

TEST(SampleSheetTest, ABadCellSaysWhyAndLeavesOnlyItsRowOut) {
  SampleSheet sheet;
  SetRow(sheet, 0, "S1", "0.5", "");
  SetRow(sheet, 1, "S2", "abc", "2");
  SetRow(sheet, 2, "S3", "0,8", "0");
  SetRow(sheet, 3, "", "1.2", "");
  SetRow(sheet, 4, "S4", "", "");
  SetRow(sheet, 6, "S1", "0.55", "5");
  SetRow(sheet, 7, "S5", " 1e-1 ", "2,5");
  EXPECT_EQ(sheet.RowCount(), 8);
  // S1 at 1 and at 5 is a dilution series, not a problem.
  EXPECT_EQ(WellTexts(sheet), (std::vector<std::string>{"S1 0.5 1", "S1 0.55000000000000004 5",
                                                        "S5 0.10000000000000001 2.5"}));

  struct Expected {
    int row, column;
    const char* reason;
  };
  const std::vector<Expected> expected = {
      {1, kResponse, "反应值 \"abc\" 不是数字"},
      {2, kDilution, "稀释倍数 \"0\" 不是大于0的数字"},
      {3, kName, "缺少样品名"},
      {4, kResponse, "缺少反应值"},
  };
  ASSERT_EQ(sheet.Problems().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const SampleSheet::Problem& p = sheet.Problems()[i];
    EXPECT_EQ(p.Row, expected[i].row) << i;
    EXPECT_EQ(p.Column, expected[i].column) << i;
    EXPECT_EQ(p.Reason.toStdString(), expected[i].reason) << i;
    EXPECT_EQ(sheet.ProblemAt(p.Row, p.Column), p.Reason) << i;
  }
  EXPECT_TRUE(sheet.ProblemAt(2, kResponse).isEmpty());  // "0,8" is 0.8; the dilution is bad
  EXPECT_TRUE(sheet.ProblemAt(5, kName).isEmpty());      // a blank row is no problem

  // Mending a cell brings its row back; nothing else moves.
  sheet.SetCell(1, kResponse, QStringLiteral("0.7"));
  EXPECT_EQ(WellTexts(sheet),
            (std::vector<std::string>{"S1 0.5 1", "S2 0.69999999999999996 2",
                                      "S1 0.55000000000000004 5", "S5 0.10000000000000001 2.5"}));
  // A reader's text is a well without a number, not a bad cell.
  sheet.SetCell(1, kResponse, QStringLiteral("OVRFLW"));
  EXPECT_TRUE(sheet.ProblemAt(1, kResponse).isEmpty());
  ASSERT_EQ(sheet.Wells().size(), 4u);
  EXPECT_EQ(sheet.Wells()[1].Unread, u"OVRFLW");
  EXPECT_EQ(sheet.Cell(2, kResponse), u"0,8");
}

TEST(SampleSheetTest, BlankRowsAtTheEndAreDroppedAndRowsMove) {
  SampleSheet sheet;
  SetRow(sheet, 0, "A", "1", "");
  SetRow(sheet, 1, "B", "2", "");
  sheet.SetCell(5, kName, QString());
  EXPECT_EQ(sheet.RowCount(), 2);
  sheet.InsertRows(1, 2);
  EXPECT_EQ(sheet.Cell(3, kName), u"B");
  sheet.RemoveRows(0, 3);
  EXPECT_EQ(WellTexts(sheet), (std::vector<std::string>{"B 2 1"}));
  sheet.SetCell(0, kName, QString());
  sheet.SetCell(0, kResponse, QString());
  EXPECT_EQ(sheet.RowCount(), 0);
}

TEST(SampleSheetTest, PastedRowsAndColumnsOverwriteFromTheCurrentCell) {
  SampleSheet sheet;
  SetRow(sheet, 0, "keep", "9", "");
  // Spreadsheet text with a header, decimal commas and one line too wide.
  SampleSheet::PasteSummary pasted = sheet.Paste(
      1, kResponse,
      QStringLiteral("Sample\tOD\tDil\r\nP1\t0,5\t2\r\nP1\t0,6\t2\r\nP2\tx\r\nP3\t1,2\t1\t7\r\n"));
  EXPECT_EQ(pasted.Rows, 4);
  EXPECT_EQ(pasted.LinesWithExtras, 1);
  EXPECT_EQ(sheet.Cell(1, kResponse), u"0.5");  // whole rows, decimal commas made points
  EXPECT_EQ(sheet.Cell(3, kResponse), u"x");
  EXPECT_EQ(WellTexts(sheet), (std::vector<std::string>{"keep 9 1", "P1 0.5 2",
                                                        "P1 0.59999999999999998 2", "P3 1.2 1"}));
  EXPECT_EQ(sheet.ProblemAt(3, kResponse).toStdString(), "反应值 \"x\" 不是数字");

  // One value a line fills a column downwards.
  pasted = sheet.Paste(0, kDilution, QStringLiteral("3\r\n4\r\n"));
  EXPECT_EQ(pasted.Rows, 2);
  EXPECT_EQ(sheet.Cell(0, kDilution), u"3");
  EXPECT_EQ(sheet.Cell(1, kDilution), u"4");
  EXPECT_EQ(sheet.Cell(2, kDilution), u"2");
  EXPECT_TRUE(sheet.ProblemAt(2, kDilution).isEmpty());  // P1 at 4 and at 2: a dilution series

  // A header with a column it does not know, or mixed decimal marks, pastes nothing and says why.
  const SampleSheet before = sheet;
  pasted = sheet.Paste(0, kName, QStringLiteral("Name\tOD\tComment\nA\t1\tx\n"));
  EXPECT_EQ(pasted.Rows, 0);
  EXPECT_TRUE(
      pasted.Refusal.startsWith(QStringLiteral("第1行: 标题行的 \"Comment\" 不是已知的列名")))
      << pasted.Refusal.toStdString();
  pasted = sheet.Paste(0, kName, QStringLiteral("A 0,5\nB 0.7\n"));
  EXPECT_EQ(pasted.Refusal, u"第2行: 小数符号与第 1 行不同, 请统一使用小数点或小数逗号");
  EXPECT_EQ(WellTexts(sheet), WellTexts(before));
}

TEST(SampleSheetTest, WellsAndCsvFillTheWholeTable) {
  SampleSheet sheet;
  SetRow(sheet, 4, "old", "1", "");
  const std::vector<assay::SampleInput> wells = {
      {"A1", 0.123456789012345, 1}, {"A1", 0.2, 1}, {"B", 2, 50}};
  sheet.SetWells(wells);
  EXPECT_EQ(sheet.RowCount(), 3);
  EXPECT_EQ(WellTexts(sheet), (std::vector<std::string>{"A1 0.123456789012345 1",
                                                        "A1 0.20000000000000001 1", "B 2 50"}));
  sheet.Load(QStringLiteral("样品,反应值1,反应值2,稀释倍数,报告浓度\r\n\"C, 2\",1.5,1.7,4,99\r\n"));
  EXPECT_EQ(WellTexts(sheet), (std::vector<std::string>{"C, 2 1.5 4", "C, 2 1.7 4"}));
  EXPECT_EQ(sheet.RowCount(), 2);
}

}  // namespace
}  // namespace workbench
