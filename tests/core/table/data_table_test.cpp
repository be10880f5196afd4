#include "core/table/data_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace core {
namespace {

constexpr int X = DataTable::kXColumn;
constexpr int Y = DataTable::kYColumn;

// A table whose X cells hold "x<row>" and Y cells "y<row>" for rows 1..lastRow.
DataTable Filled(int lastRow) {
  DataTable table;
  for (int row = 1; row <= lastRow; ++row) {
    table.SetCell(X, row, QStringLiteral("x%1").arg(row));
    table.SetCell(Y, row, QStringLiteral("y%1").arg(row));
  }
  return table;
}

TEST(DataTableTest, StartsWithHeadingsAndRowNumbers) {
  const DataTable table;
  EXPECT_EQ(table.Cell(X, 0), u"X (浓度/剂量)");
  EXPECT_EQ(table.Cell(Y, 0), u"Y (反应值)");
  EXPECT_EQ(table.Cell(0, 1), u"1");
  EXPECT_EQ(table.Cell(0, 127), u"127");
  EXPECT_TRUE(table.Cell(X, 1).isEmpty());
  EXPECT_EQ(LastUsedRow(table), 0);
}

TEST(DataTableTest, LastUsedRowIgnoresBlanksAndCountsEitherColumn) {
  DataTable table;
  table.SetCell(X, 3, QStringLiteral("1"));
  EXPECT_EQ(LastUsedRow(table), 3);
  table.SetCell(Y, 9, QStringLiteral("abc"));
  EXPECT_EQ(LastUsedRow(table), 9);
  table.SetCell(X, 20, QStringLiteral("   "));
  table.SetCell(Y, 21, QStringLiteral("\t"));
  EXPECT_EQ(LastUsedRow(table), 9);
  table.SetCell(Y, 127, QStringLiteral(" 0 "));
  table.ToggleExclusion(127);
  EXPECT_EQ(LastUsedRow(table), 127);
}

TEST(DataTableTest, ExclusionMarkerPadsTheRowNumberToFourCharacters) {
  DataTable table;
  table.ToggleExclusion(5);
  EXPECT_EQ(table.Cell(0, 5), u"5   ×");
  EXPECT_TRUE(table.IsExcluded(5));
  table.ToggleExclusion(100);
  EXPECT_EQ(table.Cell(0, 100), u"100 ×");
  table.ToggleExclusion(7);
  table.ToggleExclusion(7);
  EXPECT_EQ(table.Cell(0, 7), u"7");
  EXPECT_FALSE(table.IsExcluded(7));
}

TEST(DataTableTest, InsertAndDeleteCellMoveOneColumnOnly) {
  DataTable table = Filled(127);
  table.InsertCell(X, 5);
  EXPECT_TRUE(table.Cell(X, 5).isEmpty());
  EXPECT_EQ(table.Cell(X, 6), u"x5");
  EXPECT_EQ(table.Cell(X, 127), u"x126");  // x127 is lost
  EXPECT_EQ(table.Cell(X, 4), u"x4");
  EXPECT_EQ(table.Cell(Y, 5), u"y5");

  table.DeleteCell(X, 5);
  EXPECT_EQ(table.Cell(X, 5), u"x5");
  EXPECT_EQ(table.Cell(X, 126), u"x126");
  EXPECT_TRUE(table.Cell(X, 127).isEmpty());

  table.DeleteCell(Y, 127);
  EXPECT_TRUE(table.Cell(Y, 127).isEmpty());
  EXPECT_EQ(table.Cell(Y, 126), u"y126");
}

TEST(DataTableTest, RowOperationsMoveBothColumns) {
  DataTable table = Filled(10);
  table.InsertRow(3);
  EXPECT_TRUE(table.Cell(X, 3).isEmpty());
  EXPECT_TRUE(table.Cell(Y, 3).isEmpty());
  EXPECT_EQ(table.Cell(X, 4), u"x3");
  EXPECT_EQ(table.Cell(Y, 11), u"y10");

  table.DeleteRow(1);
  EXPECT_EQ(table.Cell(X, 1), u"x2");
  EXPECT_TRUE(table.Cell(Y, 2).isEmpty());
  EXPECT_EQ(table.Cell(Y, 10), u"y10");
  EXPECT_EQ(LastUsedRow(table), 10);
}

// The rows whose heading shows the mark.
std::vector<int> MarkedRows(const DataTable& table) {
  std::vector<int> rows;
  for (int row = 1; row <= DataTable::kLastRow; ++row) {
    if (table.IsExcluded(row)) rows.push_back(row);
  }
  return rows;
}

// The mark belongs to its point: rows that move as a whole take it along (the point x4 stays
// excluded wherever it goes), cells that move alone re-pair X and Y and leave it with its row.
TEST(DataTableTest, MarksMoveWithWholeRowsAndStayWithRowsWhenOneCellMoves) {
  DataTable table = Filled(10);
  table.ToggleExclusion(4);
  table.ToggleExclusion(127);
  table.InsertRow(3);
  EXPECT_EQ(MarkedRows(table), std::vector<int>{5});  // row 127's point is lost with its mark
  EXPECT_EQ(table.Cell(X, 5), u"x4");
  EXPECT_EQ(table.Cell(0, 5), u"5   ×");
  EXPECT_EQ(table.Cell(0, 4), u"4");

  table.DeleteRow(1);
  table.DeleteRow(1);
  EXPECT_EQ(MarkedRows(table), std::vector<int>{3});
  EXPECT_EQ(table.Cell(X, 3), u"x4");
  table.DeleteRow(3);  // the point goes, and its mark with it
  EXPECT_TRUE(MarkedRows(table).empty());

  table.ToggleExclusion(127);
  table.DeleteRow(126);
  EXPECT_EQ(MarkedRows(table), std::vector<int>{126});

  DataTable cells = Filled(10);
  cells.ToggleExclusion(4);
  cells.InsertCell(Y, 2);
  cells.DeleteCell(X, 1);
  EXPECT_EQ(MarkedRows(cells), std::vector<int>{4});
}

TEST(DataTableTest, RowsMovedDownTakeTheirMarksAndLeaveTheirPlacesUnmarked) {
  DataTable table = Filled(5);
  table.ToggleExclusion(2);
  table.ToggleExclusion(3);
  table.MoveRowsDown(2, 3);
  EXPECT_EQ(MarkedRows(table), (std::vector<int>{5, 6}));
  EXPECT_EQ(table.Cell(X, 5), u"x2");
  EXPECT_EQ(table.Cell(X, 2), u"x2");  // the old text stays until something is written there
}

TEST(DataTableTest, SwapAndClearLeaveHeadingsAndMarksAlone) {
  DataTable table = Filled(3);
  table.ToggleExclusion(2);
  table.SwapXY();
  EXPECT_EQ(table.Cell(X, 2), u"y2");
  EXPECT_EQ(table.Cell(Y, 2), u"x2");
  EXPECT_EQ(table.Cell(X, 0), u"X (浓度/剂量)");
  EXPECT_TRUE(table.IsExcluded(2));
  table.ClearData();
  EXPECT_EQ(LastUsedRow(table), 0);
  EXPECT_EQ(MarkedRows(table), std::vector<int>{2});
  EXPECT_EQ(table.Cell(0, 2), u"2   ×");
  EXPECT_EQ(table.Cell(Y, 0), u"Y (反应值)");
}

struct CopyCase {
  const char* cell;
  bool fixed;
  int decimals;
  const char* copied;
};

TEST(DataTableTest, CellCopyTextFormatsNumbersAsTheyStand) {
  const CopyCase cases[] = {
      {"1.5", true, 5, "1.50000"}, {"abc", true, 5, "abc"},  {" 2", true, 5, "2.00000"},
      {"2 ", true, 5, "2 "},       {"1.5", false, 5, "1.5"}, {"-1e-2", true, 3, "-0.010"},
      {"", true, 5, ""},
  };
  for (const CopyCase& c : cases) {
    DataTable table;
    table.SetCell(X, 1, QString::fromUtf8(c.cell));
    Preferences settings;
    settings.FixedDecPoint = c.fixed;
    settings.Decimals = c.decimals;
    EXPECT_EQ(CellCopyText(table, settings, X, 1).toStdString(), c.copied) << '"' << c.cell << '"';
  }
}

TEST(DataTableTest, EditorTextWithControlCharactersIsRefused) {
  EXPECT_EQ(AcceptedEditText(QStringLiteral("old"), QStringLiteral("new")), u"new");
  EXPECT_EQ(AcceptedEditText(QStringLiteral("old"), QStringLiteral("1\r\n2")), u"old");
  EXPECT_EQ(AcceptedEditText(QStringLiteral("old"), QStringLiteral("1\t2")), u"old");
  EXPECT_EQ(AcceptedEditText(QStringLiteral("old"), QString(QChar(31))), u"old");
  EXPECT_EQ(AcceptedEditText(QStringLiteral("old"), QStringLiteral(" 1 ")), u" 1 ");
  EXPECT_EQ(AcceptedEditText(QStringLiteral("old"), QStringLiteral("")), u"");
}

}  // namespace
}  // namespace core
