// Workbooks: cells come from shared strings (runs joined, phonetic guides left out), inline
// strings and numbers, in any order and with gaps, sheets in the order of their tabs; a workbook
// that cannot be read whole, a zip bomb, a document type declaration, too many cells and what
// is no workbook at all are refused with their reason.
#include "plate/reader/xlsx_workbook.h"

#include <gtest/gtest.h>

#include "plate/reader/reader_file.h"
#include "plate/reader/reader_words.h"
#include "xlsx_builder.h"

namespace plate {
namespace {

using testing::Workbook;
using testing::Zipped;

QByteArray Cell(const QByteArray& reference, const QByteArray& content) {
  return "<c r=\"" + reference + "\"" + content + "</c>";
}

// Plate rows A-H under column numbers 1-12, each well (r, c) holding (12 r + c + 1) / 100; the
// rows and the cells of each row written backwards, row letters as inline strings, the heading
// row's numbers as shared strings 0-11, a title from shared string 12 above.
QByteArray BackwardsSheet() {
  QByteArray rows;
  for (int r = 7; r >= 0; --r) {
    QByteArray cells;
    for (int c = 11; c >= 0; --c) {
      const QByteArray column(1, static_cast<char>('B' + c));
      cells += Cell(column + QByteArray::number(r + 4),
                    "><v>" + QByteArray::number((12 * r + c + 1) / 100.0) + "</v>");
    }
    cells +=
        Cell("A" + QByteArray::number(r + 4),
             " t=\"inlineStr\"><is><t>" + QByteArray(1, static_cast<char>('A' + r)) + "</t></is>");
    rows += "<row r=\"" + QByteArray::number(r + 4) + "\">" + cells + "</row>";
  }
  QByteArray heading;
  for (int c = 0; c < 12; ++c) heading += "<c t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
  // Cells without a reference follow the one before: B3 onwards.
  rows = "<row r=\"1\">" + Cell("B1", " t=\"s\"><v>12</v>") + "</row><row r=\"3\">" +
         Cell("A3", " t=\"str\"><v></v>") + heading + "</row>" + rows;
  return "<worksheet><sheetData>" + rows + "</sheetData></worksheet>";
}

QByteArray SharedStrings() {
  QByteArray items;
  for (int c = 1; c <= 12; ++c) items += "<si><t>" + QByteArray::number(c) + "</t></si>";
  items += "<si><r><t>Read </t></r><r><rPr><b/></rPr><t>1:450</t></r><rPh><t>ヨミ</t></rPh></si>";
  return "<sst>" + items + "</sst>";
}

TEST(XlsxWorkbookTest, CellsInAnyOrderFromEveryKindOfCell) {
  const QByteArray notes =
      "<worksheet><sheetData><row><c t=\"b\"><v>1</v></c></row>"
      "</sheetData></worksheet>";
  const ReaderFile file =
      ReadReaderFile(Workbook({{"Notes", notes}, {"Plate", BackwardsSheet()}}, SharedStrings()));
  ASSERT_TRUE(file.Ok()) << ReaderProblemText(file).toStdString();
  EXPECT_EQ(file.Sheets, (QStringList{"Notes", "Plate"}));
  ASSERT_EQ(file.Blocks.size(), 1u);
  const ReaderBlock& block = file.Blocks[0];
  EXPECT_EQ(block.Title, u"Read 1:450");
  EXPECT_EQ(block.Wavelength, 450);
  EXPECT_EQ(block.Sheet, u"Plate");
  EXPECT_EQ(block.Line, 3);
  ASSERT_EQ(block.Rows, 8);
  ASSERT_EQ(block.Columns, 12);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 12; ++c) EXPECT_EQ(block.At({r, c}).Value, (12 * r + c + 1) / 100.0);
  }
  EXPECT_EQ(file.FormatName(), u"xlsx");
}

TEST(XlsxWorkbookTest, WhatCannotBeReadWholeIsRefusedWithItsReason) {
  const QByteArray bomb = "<worksheet><sheetData>" +
                          QByteArray(static_cast<qsizetype>(kMaxXlsxPartBytes) + 1, ' ') +
                          "</sheetData></worksheet>";
  const QByteArray laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
      "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><sst><si><t>&b;</t></si></sst>";
  const QByteArray farCell =
      "<worksheet><sheetData><row r=\"1048576\"><c r=\"XFD1048576\"><v>1"
      "</v></c></row></sheetData></worksheet>";
  const QByteArray bad = "<worksheet><sheetData><row><c t=\"s\"><v>7</v></c></row>";
  const QByteArray xlsMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest of an old workbook");
  const QByteArray real = Workbook({{"Plate", BackwardsSheet()}}, SharedStrings());
  const struct {
    const char* what;
    QByteArray bytes;
    ReaderProblem problem;
    const char* part;
  } cases[] = {
      {"a zip archive without a workbook", Zipped({{"notes.txt", "hello"}}),
       ReaderProblem::NotAWorkbook, ""},
      {"a zip bomb in a workbook", Workbook({{"S", bomb}}), ReaderProblem::PartTooLarge,
       "xl/worksheets/sheet1.xml"},
      {"a document type declaration", Workbook({{"S", BackwardsSheet()}}, laughs),
       ReaderProblem::BrokenPart, "xl/sharedStrings.xml"},
      {"a shared string that is not there, an unclosed element", Workbook({{"S", bad}}),
       ReaderProblem::BrokenPart, "xl/worksheets/sheet1.xml"},
      {"two sheets reaching the last cell", Workbook({{"A", farCell}, {"B", farCell}}),
       ReaderProblem::TooManyCells, "xl/worksheets/sheet2.xml"},
      {"an .xls workbook", xlsMagic, ReaderProblem::OldWorkbook, ""},
      {"half a workbook", real.left(real.size() / 2), ReaderProblem::NotAWorkbook, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReaderFile file = ReadReaderFile(c.bytes);
    EXPECT_EQ(file.Problem, c.problem) << ReaderProblemText(file).toStdString();
    EXPECT_EQ(file.Part, QString::fromLatin1(c.part));
    EXPECT_TRUE(file.Blocks.empty());
    EXPECT_FALSE(ReaderProblemText(file).isEmpty());
    EXPECT_FALSE(ReaderProblemWords(file).isEmpty());
  }
}

}  // namespace
}  // namespace plate
