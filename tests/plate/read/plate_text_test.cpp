// The text forms of a plate: every accepted form of one 96-well plate gives the same standards,
// blanks, samples and QCs; each rejection names the line and the cell where it stands.
#include "plate/read/plate_text.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

#include "plate/read/plate_grid.h"
#include "plate/read/plate_layout.h"
#include "plate/read/plate_tables.h"
#include "plate/run/plate_contents.h"
#include "plate_generator.h"

namespace plate {
namespace {

using bench::kPlateColumns;
using bench::kPlateRows;

constexpr int kPlate = 3;              // every used well a number, the unused ones empty
constexpr int kPlateWithOverflow = 5;  // "OVRFLW" in the unused column 12

QString Cell(const std::vector<QString>& cells, int r, int c) {
  return cells[r * kPlateColumns + c];
}

enum FormFlags { kColumnHeadings = 1, kRowHeadings = 2, kDecimalComma = 4, kLineFeeds = 8 };

// The grid with cells separated by sep; with row headings, the heading line starts with corner.
QString Render(const std::vector<QString>& cells,
               const QString& sep,
               int flags,
               const QString& corner = {}) {
  const auto value = [&](QString text) {
    return flags & kDecimalComma ? text.replace(u'.', u',') : text;
  };
  QStringList lines;
  if (flags & kColumnHeadings) {
    QStringList headings;
    if (flags & kRowHeadings) headings << corner;
    for (int c = 1; c <= kPlateColumns; ++c) headings << QString::number(c);
    lines << headings.join(sep);
  }
  for (int r = 0; r < kPlateRows; ++r) {
    QStringList row;
    if (flags & kRowHeadings) row << QString(QChar(u'A' + r));
    for (int c = 0; c < kPlateColumns; ++c) row << value(Cell(cells, r, c));
    lines << row.join(sep);
  }
  const QString lineEnd = flags & kLineFeeds ? QStringLiteral("\n") : QStringLiteral("\r\n");
  return lines.join(lineEnd) + lineEnd;
}

// One well per line in a shuffled order, with a header line.
QString WellList(const std::vector<QString>& cells,
                 const QString& separator,
                 bool decimalComma,
                 bool leadingZero) {
  QStringList lines;
  for (int i = 0; i < kPlateRows * kPlateColumns; ++i) {
    const int at = (i * 37) % (kPlateRows * kPlateColumns);  // 37 is prime to 96: a permutation
    QString value = cells[at];
    if (decimalComma) value.replace(u'.', u',');
    const int column = at % kPlateColumns + 1;
    const QString columnText = leadingZero ? QStringLiteral("%1").arg(column, 2, 10, QChar(u'0'))
                                           : QString::number(column);
    lines << QString(QChar(u'A' + at / kPlateColumns)) + columnText + separator + value;
  }
  return QStringLiteral("Well") + separator + QStringLiteral("OD450\n") + lines.join(u'\n');
}

PlateTables Tables() {
  PlateTables tables;
  tables.Standards = *ReadStandardsTable(bench::GeneratedStandardsText()).Value;
  tables.QcNominals = *ReadQcTable(bench::GeneratedQcText()).Value;
  tables.Dilutions = *ReadDilutionTable(bench::GeneratedDilutionText()).Value;
  return tables;
}

PlateContents ContentsOf(const QString& gridText) {
  const PlateRead<PlateGrid> grid = ReadPlateGrid(gridText);
  EXPECT_TRUE(grid.Value) << grid.Error.Message().toStdString();
  if (!grid.Value) return {};
  const PlateRead<PlateLayout> layout = ReadPlateLayout(bench::GeneratedLayoutText());
  const PlateRead<PlateContents> contents =
      BuildPlateContents(*grid.Value, *layout.Value, Tables());
  EXPECT_TRUE(contents.Value) << contents.Error.Message().toStdString();
  return contents.Value.value_or(PlateContents{});
}

void ExpectSameContents(const PlateContents& a, const PlateContents& b, const std::string& form) {
  ASSERT_EQ(a.Standards.size(), b.Standards.size()) << form;
  for (std::size_t i = 0; i < a.Standards.size(); ++i) {
    EXPECT_EQ(a.Standards[i].Position, b.Standards[i].Position) << form;
    EXPECT_EQ(a.Standards[i].Level, b.Standards[i].Level) << form;
    EXPECT_EQ(a.Standards[i].Concentration, b.Standards[i].Concentration) << form;
    EXPECT_EQ(a.Standards[i].Response, b.Standards[i].Response) << form;
  }
  EXPECT_EQ(a.BlankResponses, b.BlankResponses) << form;
  EXPECT_EQ(a.BlankMean, b.BlankMean) << form;
  const std::vector<assay::SampleInput> sa = a.SampleInputs(), sb = b.SampleInputs();
  ASSERT_EQ(sa.size(), sb.size()) << form;
  for (std::size_t i = 0; i < sa.size(); ++i) {
    EXPECT_EQ(sa[i].Name, sb[i].Name) << form;
    EXPECT_EQ(sa[i].Response, sb[i].Response) << form;
    EXPECT_EQ(sa[i].Dilution, sb[i].Dilution) << form;
  }
}

TEST(PlateText, TheReferenceFormReadsEveryWellOfTheLayout) {
  const std::vector<QString> cells = bench::GeneratedPlateCells(kPlate);
  const PlateContents contents = ContentsOf(bench::GridText(cells));
  // Standards by level, each level's two wells in plate order: S1 in A1, A2; S2 in B1, B2; ...
  ASSERT_EQ(contents.Standards.size(), 16u);
  for (int i = 0; i < 16; ++i) {
    const StandardWell& standard = contents.Standards[i];
    EXPECT_EQ(standard.Position, (Well{i / 2, i % 2}));
    EXPECT_EQ(standard.Level, i / 2 + 1);
    EXPECT_EQ(standard.Concentration, bench::GeneratedStandardConcentration(i / 2 + 1));
    EXPECT_EQ(standard.Response, Cell(cells, i / 2, i % 2).toDouble());
  }
  EXPECT_EQ(contents.BlankResponses,
            (std::vector<double>{Cell(cells, 0, 2).toDouble(), Cell(cells, 1, 2).toDouble()}));
  EXPECT_EQ(*contents.BlankMean, (Cell(cells, 0, 2).toDouble() + Cell(cells, 1, 2).toDouble()) / 2);
  ASSERT_EQ(contents.Samples.size(), 64u);
  ASSERT_EQ(contents.Qcs.size(), 6u);
  // Plate order: row A holds U1 (column 4), then U5 (column 5); U2 starts row C.
  EXPECT_EQ(contents.Samples[0].Input.Name, QStringLiteral("U1"));
  EXPECT_EQ(contents.Samples[1].Input.Name, QStringLiteral("U5"));
  EXPECT_EQ(contents.Samples[0].Input.Dilution, 10);
  EXPECT_EQ(contents.Samples[1].Input.Dilution, 1);
  EXPECT_EQ(contents.Samples[1].Input.Response, Cell(cells, 0, 4).toDouble());
  EXPECT_EQ(contents.Qcs[0].Input.Name, QStringLiteral("QHigh"));
  EXPECT_EQ(contents.QcNominals.at(QStringLiteral("QLow")), 8);
}

TEST(PlateText, EveryAcceptedFormGivesTheSameStandardsAndSamples) {
  const std::vector<QString> cells = bench::GeneratedPlateCells(kPlate);
  const PlateContents reference = ContentsOf(bench::GridText(cells));
  const QString tab = QStringLiteral("\t"), comma = QStringLiteral(","),
                semicolon = QStringLiteral(";");
  std::vector<QString> quoted = cells;
  for (QString& cell : quoted) cell = u'"' + cell + u'"';
  const struct {
    std::string name;
    QString text;
  } forms[] = {
      {"tab, no headings", Render(cells, tab, 0)},
      {"tab, row headings only", Render(cells, tab, kRowHeadings)},
      {"tab, column headings only", Render(cells, tab, kColumnHeadings)},
      {"comma, both headings", Render(cells, comma, kColumnHeadings | kRowHeadings)},
      {"comma, no headings, LF", Render(cells, comma, kLineFeeds)},
      {"semicolon, headings, corner text",
       Render(cells, semicolon, kColumnHeadings | kRowHeadings, QStringLiteral("<>"))},
      {"semicolon, decimal comma",
       Render(cells, semicolon, kColumnHeadings | kRowHeadings | kDecimalComma)},
      {"tab, decimal comma, no headings", Render(cells, tab, kDecimalComma)},
      {"quoted cells", Render(quoted, comma, kColumnHeadings | kRowHeadings)},
      {"byte-order mark and blank lines around",
       QChar(0xFEFF) + QStringLiteral("\n\n") + Render(cells, tab, 0) + QStringLiteral("\n  \n")},
      {"well per line, comma", WellList(cells, comma, false, false)},
      {"well per line, semicolon, decimal comma, A01", WellList(cells, semicolon, true, true)},
      {"well per line, tab", WellList(cells, tab, false, true)},
  };
  for (const auto& form : forms) {
    ExpectSameContents(ContentsOf(form.text), reference, form.name);
  }
}

TEST(PlateText, ANonNumberInAnUnusedWellIsIgnored) {
  const std::vector<QString> cells = bench::GeneratedPlateCells(kPlateWithOverflow);
  ASSERT_EQ(Cell(cells, 0, 11), QStringLiteral("OVRFLW"));
  const PlateRead<PlateGrid> grid = ReadPlateGrid(bench::GridText(cells));
  ASSERT_TRUE(grid.Value);
  EXPECT_FALSE(grid.Value->Values[11]);
  EXPECT_EQ(grid.Value->Cells.Texts[11], QStringLiteral("OVRFLW"));
  EXPECT_EQ(ContentsOf(bench::GridText(cells)).Standards.size(), 16u);
}

TEST(PlateText, A384WellGridAndAWellListBeyondH12AreThe384WellFormat) {
  QStringList lines;
  for (int r = 0; r < 16; ++r) {
    QStringList row;
    for (int c = 0; c < 24; ++c) row << QString::number(r * 100 + c);
    lines << row.join(u'\t');
  }
  const PlateRead<PlateGrid> grid = ReadPlateGrid(lines.join(u'\n'));
  ASSERT_TRUE(grid.Value) << grid.Error.Message().toStdString();
  EXPECT_EQ(grid.Value->Cells.Format, kPlate384);
  EXPECT_EQ(grid.Value->Values[WellIndex(kPlate384, {15, 23})], 1523);
  EXPECT_EQ(grid.Value->Cells.Places[WellIndex(kPlate384, {15, 23})].Line, 16);
  EXPECT_EQ(grid.Value->Cells.Places[WellIndex(kPlate384, {15, 23})].Column, 24);

  const PlateRead<PlateGrid> list = ReadPlateGrid(QStringLiteral("A1,1\nI13,2\n"));
  ASSERT_TRUE(list.Value);
  EXPECT_EQ(list.Value->Cells.Format, kPlate384);
  EXPECT_EQ(list.Value->Values[WellIndex(kPlate384, {8, 12})], 2);
  EXPECT_FALSE(list.Value->Values[1]);
  const PlateRead<PlateGrid> small = ReadPlateGrid(QStringLiteral("H12,1\n"));
  ASSERT_TRUE(small.Value);
  EXPECT_EQ(small.Value->Cells.Format, kPlate96);
}

TEST(PlateText, ADecimalPointAnywhereKeepsCommasOutOfNumbers) {
  QStringList lines;
  for (int r = 0; r < 8; ++r) lines << QStringLiteral("1,5;2.5;;;;;;;;;;");
  const PlateRead<PlateGrid> grid = ReadPlateGrid(lines.join(u'\n'));
  ASSERT_TRUE(grid.Value);
  EXPECT_EQ(grid.Value->Mark, core::DecimalMark::Point);
  EXPECT_FALSE(grid.Value->Values[0]);
  EXPECT_EQ(grid.Value->Values[1], 2.5);
}

// Eight rows of twelve cells, separated by sep, with cell (row, column) replaced.
QString GridWith(const QString& sep, int row, int column, const QString& cell) {
  QStringList lines;
  for (int r = 0; r < 8; ++r) {
    QStringList cells;
    for (int c = 0; c < 12; ++c) cells << (r == row && c == column ? cell : QStringLiteral("0.5"));
    lines << cells.join(sep);
  }
  return lines.join(u'\n');
}

QString Lines(int count, const QString& line) {
  QStringList lines;
  for (int i = 0; i < count; ++i) lines << line;
  return lines.join(u'\n');
}

TEST(PlateText, EachRejectionNamesItsPlace) {
  const QString twelve = QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12");
  QString letters;
  for (int r = 0; r < 8; ++r) letters += QString(QChar(r == 3 ? u'X' : u'A' + r)) + "\t1\n";
  const struct {
    std::string name;
    QString text;
    QString message;
  } cases[] = {
      {"nothing", QStringLiteral(" \n\n"), QStringLiteral("the text holds no plate")},
      {"no separator", QStringLiteral("\n0.5 0.6\n"),
       QStringLiteral("line 2: no TAB, ';' or ',' separates the cells")},
      {"seven rows", Lines(7, twelve),
       QStringLiteral("line 7: the grid ends after 7 rows; a plate has 8 (A–H) or 16 (A–P)")},
      {"ten rows", Lines(10, QStringLiteral("1\t2")),
       QStringLiteral("line 9: row 9 of the grid; a plate has 8 rows (A–H) or 16 (A–P)")},
      {"a thirteenth cell", GridWith(QStringLiteral(","), 2, 11, QStringLiteral("0.5,0.7")),
       QStringLiteral("line 3, column 13: row C has more than 12 cells on a 96-well (8 × 12) "
                      "plate")},
      {"headings of a 384-well plate over eight rows",
       QStringLiteral("\t") + Lines(1, twelve) + QStringLiteral("\t13\n") + letters,
       QStringLiteral("line 1: column headings up to 13 on a 96-well (8 × 12) plate")},
      {"a row heading out of order", letters,
       QStringLiteral("line 4, column 1: the row heading is \"X\" where D belongs")},
      {"an open quote", GridWith(QStringLiteral(";"), 4, 6, QStringLiteral("\"0,5")),
       QStringLiteral("line 5, column 7: the quote that opens the cell is never closed")},
      {"not a well", QStringLiteral("Well,OD\nA1,0.5\nQ1,0.7\n"),
       QStringLiteral("line 3, column 1: \"Q1\" is not a well (A1 to P24)")},
      {"a well twice", QStringLiteral("A1;0,5\nB1;0,6\n\na01;0,7\n"),
       QStringLiteral("line 4, column 1: well A1 is also on line 1")},
      {"a third cell", QStringLiteral("A1\t0.5\nA2\t0.6\t0.7\n"),
       QStringLiteral("line 2, column 3: a line holds a well and its cell only")},
  };
  for (const auto& c : cases) {
    const PlateRead<PlateCells> read = ReadPlateCells(c.text);
    EXPECT_FALSE(read.Value) << c.name;
    EXPECT_EQ(read.Error.Message().toStdString(), c.message.toStdString()) << c.name;
  }
}

// A heading line over rows with letters (or after a corner cell) is a heading line whatever the
// number of rows below it, so that a missing row is an error rather than the headings read as
// row A.
TEST(PlateText, HeadingsOverARowTooFewAreAnError) {
  const std::vector<QString> cells = bench::GeneratedPlateCells(kPlate);
  QStringList lettered = Render(cells, QStringLiteral("\t"), kColumnHeadings | kRowHeadings)
                             .split(QStringLiteral("\r\n"));
  lettered.removeAt(8);  // row H
  QStringList cornered =
      Render(cells, QStringLiteral(";"), kColumnHeadings | kRowHeadings, QStringLiteral("<>"))
          .split(QStringLiteral("\r\n"));
  for (QString& line : cornered) line = line.section(u';', 1);  // no row letters, a corner
  cornered[0].prepend(QStringLiteral("<>;"));
  cornered.removeAt(8);
  for (const QStringList& lines : {lettered, cornered}) {
    const PlateRead<PlateCells> read = ReadPlateCells(lines.join(u'\n'));
    EXPECT_EQ(read.Error.Message(),
              QStringLiteral("line 8: the grid has 7 rows below its column headings; a plate "
                             "has 8 (A–H) or 16 (A–P)"))
        << lines.join(u'\n').toStdString();
  }
}

// However long the text or a line, the reader keeps no more than a plate needs and names the
// place where the text stops being one.
TEST(PlateText, ALongTextOrLineIsReadNoFurtherThanAPlateReaches) {
  const QString manyLines = QStringLiteral("x;1\n").repeated(200000);
  EXPECT_EQ(ReadPlateCells(manyLines).Error.Message(),
            QStringLiteral("line 17: row 17 of the grid; a plate has 8 rows (A–H) or 16 (A–P)"));
  const QString longLine = QStringLiteral("x;").repeated(500000);
  EXPECT_EQ(ReadPlateCells(longLine).Error.Message(),
            QStringLiteral("line 1: the grid ends after 1 rows; a plate has 8 (A–H) or 16 (A–P)"));
  QString wide = GridWith(QStringLiteral("\t"), 0, 0, QStringLiteral("0.5"));
  wide.insert(wide.indexOf(u'\n'), QStringLiteral("\t").repeated(100) + QStringLiteral("7"));
  EXPECT_EQ(ReadPlateCells(wide).Error.Message(),
            QStringLiteral("line 1, column 112: row A has more than 12 cells on a 96-well (8 × 12) "
                           "plate"));
  QString wells = QStringLiteral("Well,OD\n");
  for (int i = 0; i < 2000; ++i) wells += QStringLiteral("A%1,0.5\n\n").arg(i % 12 + 1);
  EXPECT_EQ(ReadPlateCells(wells).Error.Message(),
            QStringLiteral("line 26, column 1: well A1 is also on line 2"));
}

// The decimal mark is the one the cells prove; an "n.d." proves nothing, and a cell that reads
// both ways is an error only in a well that is used, naming it.
TEST(PlateText, TheDecimalMarkIsTheOneTheCellsProve) {
  std::vector<QString> cells = bench::GeneratedPlateCells(kPlate);
  cells[11] = QStringLiteral("n.d.");  // the unused A12
  const PlateRead<PlateGrid> comma =
      ReadPlateGrid(Render(cells, QStringLiteral("\t"), kDecimalComma));
  ASSERT_TRUE(comma.Value);
  EXPECT_EQ(comma.Value->Mark, core::DecimalMark::Comma);
  EXPECT_EQ(comma.Value->Values[0], Cell(cells, 0, 0).toDouble());

  std::vector<QString> thousands(96, QStringLiteral("150"));
  thousands[0] = QStringLiteral("782,758");
  const PlateRead<PlateGrid> undecided = ReadPlateGrid(bench::GridText(thousands));
  ASSERT_TRUE(undecided.Value);
  EXPECT_EQ(undecided.Value->Mark, core::DecimalMark::Undecided);
  EXPECT_FALSE(undecided.Value->Values[0]);
  EXPECT_EQ(undecided.Value->Values[1], 150);
  const PlateRead<PlateLayout> layout = ReadPlateLayout(bench::GeneratedLayoutText());
  EXPECT_EQ(BuildPlateContents(*undecided.Value, *layout.Value, Tables()).Error.Message(),
            QStringLiteral("line 2, column 2: well A1 (S1): \"782,758\" may be 782.758 or 782758: "
                           "nothing else in the text shows its decimal mark; say --decimal comma "
                           "or --decimal point"));
  const PlateRead<PlateGrid> told =
      ReadPlateGrid(bench::GridText(thousands), core::DecimalChoice::Comma);
  EXPECT_EQ(told.Value->Values[0], 782.758);
}

}  // namespace
}  // namespace plate
