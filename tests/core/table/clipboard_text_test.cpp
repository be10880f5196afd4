#include "core/table/clipboard_text.h"

#include <gtest/gtest.h>

namespace core {
namespace {

constexpr int X = DataTable::kXColumn;
constexpr int Y = DataTable::kYColumn;

DataTable FilledTo(int lastRow) {
  DataTable table;
  for (int row = 1; row <= lastRow; ++row) {
    table.SetCell(X, row, QString::number(row));
    table.SetCell(Y, row, QString::number(row * 10));
  }
  return table;
}

TEST(TableCopyTextTest, EmptyTableGivesOnlyTheHeaderLine) {
  EXPECT_EQ(TableCopyText(DataTable{}, Preferences{}), QStringLiteral("x\ty\r\n"));
}

TEST(TableCopyTextTest, CopiesEveryRowUpToTheLastUsedOne) {
  DataTable table;
  table.SetCell(X, 1, QStringLiteral("1.5"));
  table.SetCell(Y, 1, QStringLiteral("abc"));
  table.SetCell(Y, 3, QStringLiteral("2 "));
  table.ToggleExclusion(3);
  Preferences settings;
  EXPECT_EQ(TableCopyText(table, settings),
            QStringLiteral("x\ty\r\n1.50000\tabc\r\n\t\r\n\t2 \r\n"));
  settings.FixedDecPoint = false;
  EXPECT_EQ(TableCopyText(table, settings), QStringLiteral("x\ty\r\n1.5\tabc\r\n\t\r\n\t2 \r\n"));
}

TEST(ListCopyTextTest, CaptionsThenRows) {
  EXPECT_EQ(ListCopyText(QStringLiteral("Y值"), QStringLiteral("X值"),
                         {{QStringLiteral("0.5"), QStringLiteral("12.5")},
                          {QStringLiteral("abc"), QStringLiteral("------")}}),
            QStringLiteral("Y值\tX值\r\n0.5\t12.5\r\nabc\t------\r\n"));
}

struct LinesCase {
  const char* text;
  QStringList lines;
};

TEST(SplitClipboardLinesTest, SplitsAtLineEnds) {
  const LinesCase cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\nb\n", {"a", "b"}},  // Qt's clipboard newline
      {"a\rb", {"a\rb"}},      // a lone carriage return ends nothing
  };
  for (const LinesCase& c : cases) {
    EXPECT_EQ(SplitClipboardLines(QString::fromUtf8(c.text)), c.lines) << c.text;
  }
}

TEST(PasteIntoTableTest, ThreeLinesAtRow126WriteTwoRowsAndMoveNothing) {
  DataTable table = FilledTo(127);
  PasteIntoTable(table, 126, QStringLiteral("a\t1\r\nb\t2\r\nc\t3\r\n"));
  EXPECT_EQ(table.Cell(X, 125), u"125");
  EXPECT_EQ(table.Cell(X, 126), u"a");
  EXPECT_EQ(table.Cell(Y, 126), u"1");
  EXPECT_EQ(table.Cell(X, 127), u"b");
  EXPECT_EQ(table.Cell(Y, 127), u"2");
}

TEST(PasteIntoTableTest, FieldsAfterASecondTabAreDropped) {
  DataTable table;
  PasteIntoTable(table, 1, QStringLiteral("1\t2\t3"));
  EXPECT_EQ(table.Cell(X, 1), u"1");
  EXPECT_EQ(table.Cell(Y, 1), u"2");
  EXPECT_EQ(LastUsedRow(table), 1);
}

TEST(PasteIntoTableTest, ALineWithoutTabFillsXAndEmptiesY) {
  DataTable table = FilledTo(1);
  PasteIntoTable(table, 1, QStringLiteral("7.5 8"));
  EXPECT_EQ(table.Cell(X, 1), u"7.5 8");
  EXPECT_TRUE(table.Cell(Y, 1).isEmpty());
  EXPECT_EQ(table.Cell(X, 2), u"1");  // the old row moved down
}

TEST(PasteIntoTableTest, RowsBelowMakeRoom) {
  DataTable table = FilledTo(10);
  PasteIntoTable(table, 3, QStringLiteral("a\tb\r\n\tc"));
  EXPECT_EQ(table.Cell(X, 3), u"a");
  EXPECT_EQ(table.Cell(Y, 3), u"b");
  EXPECT_TRUE(table.Cell(X, 4).isEmpty());
  EXPECT_EQ(table.Cell(Y, 4), u"c");
  for (int row = 5; row <= 12; ++row) {
    EXPECT_EQ(table.Cell(X, row), QString::number(row - 2)) << row;
    EXPECT_EQ(table.Cell(Y, row), QString::number((row - 2) * 10)) << row;
  }
  EXPECT_EQ(LastUsedRow(table), 12);
  EXPECT_EQ(table.Cell(X, 2), u"2");
}

// Rows that make room take their marks along; the pasted lines are new points, unmarked, also
// where they overwrite rows at the table's end.
TEST(PasteIntoTableTest, MarksMoveWithTheirRowsAndPastedRowsAreUnmarked) {
  DataTable table = FilledTo(10);
  table.ToggleExclusion(3);
  table.ToggleExclusion(6);
  PasteIntoTable(table, 3, QStringLiteral("a\tb\r\nc\td"));
  EXPECT_FALSE(table.IsExcluded(3));
  EXPECT_FALSE(table.IsExcluded(4));
  EXPECT_TRUE(table.IsExcluded(5));
  EXPECT_EQ(table.Cell(X, 5), u"3");
  EXPECT_TRUE(table.IsExcluded(8));
  EXPECT_EQ(table.Cell(X, 8), u"6");
  EXPECT_FALSE(table.IsExcluded(6));

  DataTable full = FilledTo(127);
  full.ToggleExclusion(127);
  full.ToggleExclusion(125);
  PasteIntoTable(full, 126, QStringLiteral("a\t1\r\nb\t2\r\nc\t3\r\n"));
  EXPECT_FALSE(full.IsExcluded(127));
  EXPECT_TRUE(full.IsExcluded(125));
}

TEST(PasteIntoTableTest, CopiedTextPastesBackIntoTheSameCells) {
  DataTable source;
  source.SetCell(X, 1, QStringLiteral("0.1"));
  source.SetCell(Y, 1, QStringLiteral("abc"));
  source.SetCell(Y, 2, QStringLiteral("3"));
  Preferences settings;
  settings.FixedDecPoint = false;
  const QStringList lines = SplitClipboardLines(TableCopyText(source, settings));
  DataTable target;
  PasteIntoTable(target, 1, lines.mid(1).join(QStringLiteral("\r\n")));
  for (int row = 1; row <= 2; ++row) {
    EXPECT_EQ(target.Cell(X, row), source.Cell(X, row));
    EXPECT_EQ(target.Cell(Y, row), source.Cell(Y, row));
  }
}

TEST(PasteIntoTableTest, TheTablesOwnCopyPastesBackWithoutItsHeader) {
  DataTable source = FilledTo(3);
  source.SetCell(Y, 2, QStringLiteral("abc"));
  const QString copy = TableCopyText(source, Preferences{});
  DataTable target;
  PasteIntoTable(target, 1, copy);
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(target.Cell(X, row), CellCopyText(source, Preferences{}, X, row)) << row;
    EXPECT_EQ(target.Cell(Y, row), CellCopyText(source, Preferences{}, Y, row)) << row;
  }
  EXPECT_EQ(LastUsedRow(target), 3);
}

TEST(TablePasteLinesTest, OnlyAFirstLineThatIsExactlyTheHeaderIsSkipped) {
  const LinesCase cases[] = {
      {"x\ty\r\n1\t2\r\n", {"1\t2"}},
      {"x\ty\n1\t2", {"1\t2"}},
      {"x\ty", {}},
      {"1\t2\r\nx\ty\r\n", {"1\t2", "x\ty"}},  // inside the text it is data
      {"X\tY\r\n1\t2", {"X\tY", "1\t2"}},
      {"x\ty \r\n", {"x\ty "}},
      {"x y\r\n", {"x y"}},
      {"\r\nx\ty", {"", "x\ty"}},
  };
  for (const LinesCase& c : cases) {
    EXPECT_EQ(TablePasteLines(QString::fromUtf8(c.text)), c.lines) << c.text;
  }
}

TEST(PasteIntoTableTest, EmptyTextChangesNothing) {
  DataTable table = FilledTo(3);
  PasteIntoTable(table, 2, QString());
  EXPECT_EQ(table.Cell(X, 2), u"2");
  EXPECT_EQ(LastUsedRow(table), 3);
}

TEST(SplitListEntriesTest, TokensBetweenBlanksAndControlCharacters) {
  EXPECT_EQ(SplitListEntries(QStringLiteral("0.5  0.7\r\n1.2\r\n")),
            (QStringList{"0.5", "0.7", "1.2"}));
  EXPECT_EQ(SplitListEntries(QStringLiteral("\t a\tb \x01"
                                            "c")),
            (QStringList{"a", "b", "c"}));
  EXPECT_TRUE(SplitListEntries(QStringLiteral(" \r\n ")).isEmpty());
}

}  // namespace
}  // namespace core
