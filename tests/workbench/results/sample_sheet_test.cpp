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

// A typed number that reads both ways ("782,758": 782.758 or 782758 with a thousands separator)
// takes the mark the table's other numbers prove, else the one chosen; with neither it is a bad
// cell that asks for the mark, never a guess. A number that proves its own mark keeps it.
TEST(SampleSheetTest, ANumberThatReadsBothWaysTakesTheTablesMarkOrTheOneChosen) {
  struct Case {
    const char* doubtful;  // the response of row 0
    const char* other;     // the response of row 1
    core::DecimalChoice choice;
    double response;      // row 0's well when it reads
    const char* problem;  // else its reason
  };
  using core::DecimalChoice;
  const Case cases[] = {
      {"782,758", "150", DecimalChoice::Evidence, 0,
       "反应值 \"782,758\" 可能是 782.758, 也可能是 782758: 样品表中没有别的数字表明小数点; "
       "请选择小数点 (逗号或句点)"},
      {"782,758", "150", DecimalChoice::Comma, 782.758, nullptr},
      {"782,758", "150", DecimalChoice::Point, 0,
       "反应值 \"782,758\" 不是数字: 样品表的小数点是句点, 这里的逗号只能是千位分隔符"},
      {"782,758", "0,5", DecimalChoice::Evidence, 782.758, nullptr},
      {"782,758", "1.5", DecimalChoice::Comma, 0,
       "反应值 \"782,758\" 不是数字: 样品表的小数点是句点, 这里的逗号只能是千位分隔符"},
      {"1.234", "150", DecimalChoice::Point, 1.234, nullptr},
      {"1.234", "150", DecimalChoice::Comma, 0,
       "反应值 \"1.234\" 不是数字: 样品表的小数点是逗号, 这里的句点只能是千位分隔符"},
      {"0,5", "1.5", DecimalChoice::Point, 0.5, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.doubtful) + " beside " + c.other);
    SampleSheet sheet;
    sheet.SetDecimal(c.choice);
    SetRow(sheet, 0, "A", c.doubtful, "");
    SetRow(sheet, 1, "B", c.other, "");
    if (c.problem == nullptr) {
      EXPECT_TRUE(sheet.Problems().empty()) << sheet.ProblemAt(0, kResponse).toStdString();
      ASSERT_EQ(sheet.Wells().size(), 2u);
      EXPECT_EQ(sheet.Wells()[0].Response, c.response);
    } else {
      EXPECT_EQ(sheet.ProblemAt(0, kResponse).toStdString(), c.problem);
      ASSERT_EQ(sheet.Wells().size(), 1u);  // the other row still gives its well
      EXPECT_EQ(sheet.Wells()[0].Name, u"B");
    }
    EXPECT_EQ(sheet.Cell(0, kResponse), QString::fromUtf8(c.doubtful));  // kept as typed
  }

  // The dilution column alike; choosing the mark afterwards reads the cell again.
  SampleSheet sheet;
  SetRow(sheet, 0, "A", "1", "1,500");
  EXPECT_EQ(sheet.ProblemAt(0, kDilution).toStdString(),
            "稀释倍数 \"1,500\" 可能是 1.500, 也可能是 1500: 样品表中没有别的数字表明小数点; "
            "请选择小数点 (逗号或句点)");
  sheet.SetDecimal(core::DecimalChoice::Comma);
  EXPECT_EQ(WellTexts(sheet), (std::vector<std::string>{"A 1 1.5"}));
}

// Numbers the table wrote itself with a decimal point (a plate's wells, the lines of a paste that
// proved its mark) keep it whatever is chosen later; a pasted line that proved nothing keeps its
// text and is read by the table's rule.
TEST(SampleSheetTest, NumbersItWroteKeepTheirPointWhateverIsChosen) {
  SampleSheet sheet;
  sheet.SetWells({{"P", 1.234, 1}});
  sheet.Paste(1, kName, QStringLiteral("Q\t782,758\nR\t0,5\n"));
  EXPECT_EQ(sheet.Cell(1, kResponse), u"782.758");
  sheet.Paste(3, kName, QStringLiteral("S\t2,125\n"));
  EXPECT_EQ(sheet.Cell(3, kResponse), u"2,125");
  // The table's written points prove the point: 2,125 can only hold a thousands separator.
  EXPECT_EQ(sheet.ProblemAt(3, kResponse).toStdString(),
            "反应值 \"2,125\" 不是数字: 样品表的小数点是句点, 这里的逗号只能是千位分隔符");
  for (const auto choice : {core::DecimalChoice::Comma, core::DecimalChoice::Point}) {
    sheet.SetDecimal(choice);
    EXPECT_EQ(WellTexts(sheet),
              (std::vector<std::string>{"P 1.234 1", "Q 782.75800000000004 1", "R 0.5 1"}));
  }
}

}  // namespace
}  // namespace workbench
