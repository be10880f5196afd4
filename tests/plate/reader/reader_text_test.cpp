// Text exports in every form a reader writes one plate: encodings, line ends, separators,
// decimal marks, headings or none, labels beside and above, several wavelengths side by side or
// on further lines of each row; non-numbers kept as their text; what is not a text refused.
#include <gtest/gtest.h>

#include <QStringEncoder>

#include "plate/reader/reader_file.h"
#include "plate/reader/reader_sheet.h"
#include "plate/reader/reader_words.h"

namespace plate {
namespace {

// Well (r, c) of the reference plate: (12 r + c + 1) / 100, "0.01" to "0.96".
double Value(int r, int c) { return (12 * r + c + 1) / 100.0; }
QString ValueText(int r, int c, QChar mark = u'.') {
  return QString::number(Value(r, c), 'f', 2).replace(u'.', mark);
}

struct Form {
  QString separator = QStringLiteral("\t");
  QChar mark = u'.';
  bool headings = true;
  bool letters = true;
  QString above = {};   // a line above the grid
  QString beside = {};  // a label after each row
};

QString Grid(const Form& form) {
  QStringList lines;
  if (!form.above.isEmpty()) lines << form.above;
  if (form.headings) {
    QStringList heading{QString()};
    for (int c = 1; c <= 12; ++c) heading << QStringLiteral("%1").arg(c, 2, 10, QChar(u'0'));
    lines << heading.join(form.separator);
  }
  for (int r = 0; r < 8; ++r) {
    QStringList row{form.letters ? QString(QChar(u'a' + r)) : QString()};
    for (int c = 0; c < 12; ++c) row << ValueText(r, c, form.mark);
    if (!form.beside.isEmpty()) row << form.beside;
    lines << row.join(form.separator);
  }
  return lines.join(u'\n');
}

QByteArray Encoded(const QString& text, QStringConverter::Encoding encoding, bool mark) {
  QStringEncoder encoder(encoding,
                         mark ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
  return encoder.encode(text);
}

QByteArray Latin1(const QString& text) { return text.toLatin1(); }

void ExpectReferencePlate(const ReaderBlock& block) {
  ASSERT_EQ(block.Rows, 8);
  ASSERT_EQ(block.Columns, 12);
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 12; ++c) EXPECT_EQ(block.At({r, c}).Value, Value(r, c)) << r << ", " << c;
  }
}

TEST(ReaderTextTest, EveryFormOfOnePlateGivesItsWells) {
  const QString header = QStringLiteral("Software Version\t3.1\nPlate Number\tP-7\n\n");
  const struct {
    const char* what;
    QByteArray bytes;
    const char* title;
    std::optional<double> wavelength;
    const char* plate;
  } cases[] = {
      {"UTF-8 with a mark, CR LF, a read name beside",
       Encoded(header + Grid({.above = QStringLiteral("Results"),
                              .beside = QStringLiteral("Read 1:450")}),
               QStringConverter::Utf8, true)
           .replace("\n", "\r\n"),
       "Read 1:450", 450, "P-7"},
      {"UTF-16BE without a mark, CR only, a wavelength above",
       Encoded(header + Grid({.above = QStringLiteral("405")}), QStringConverter::Utf16BE, false)
           .replace(QByteArray("\0\n", 2), QByteArray("\0\r", 2)),
       "405", 405, "P-7"},
      {"Windows-1252, semicolons, decimal commas",
       Latin1(QStringLiteral("Temperature: 25 \u00b0C\nID1: P-7\nRaw Data (490)\n") +
              Grid({.separator = QStringLiteral(";"), .mark = u','})),
       "Raw Data (490)", 490, "P-7"},
      {"commas, no headings",
       Encoded(QStringLiteral("Plate: P-7\nWavelength: 620 nm\n\n") +
                   Grid({.separator = QStringLiteral(","), .headings = false}),
               QStringConverter::Utf8, false),
       "Wavelength: 620 nm", 620, "P-7"},
      {"no row letters under the headings",
       Encoded(QStringLiteral("Plate:\tP-7\t1.3\tPlateFormat\tEndpoint\tAbsorbance\tRaw\tFALSE\t1"
                              "\t\t\t\t\t\t1\t450\t1\t12\t96\n") +
                   Grid({.letters = false}),
               QStringConverter::Utf16LE, true),
       "Plate: P-7", 450, "P-7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ReaderFile file = ReadReaderFile(c.bytes);
    ASSERT_TRUE(file.Ok()) << ReaderProblemText(file).toStdString();
    ASSERT_EQ(file.Blocks.size(), 1u);
    const ReaderBlock& block = file.Blocks[0];
    ExpectReferencePlate(block);
    EXPECT_EQ(block.Title, QString::fromUtf8(c.title));
    EXPECT_EQ(block.Wavelength, c.wavelength);
    EXPECT_EQ(block.Plate, QString::fromUtf8(c.plate));
  }
}

TEST(ReaderTextTest, SeveralWavelengthsMakeSeveralBlocks) {
  // Side by side under one heading row, the wavelengths listed by the plate section.
  QString sideBySide = QStringLiteral(
      "##BLOCKS= 1\nPlate:\tP1\t1.3\tPlateFormat\tEndpoint\tAbsorbance\tRaw\tFALSE\t1\t\t\t\t\t\t"
      "2\t450 630\t1\t12\t96\t1\t8\n\tTemperature(\u00b0C)");
  for (int side = 0; side < 2; ++side) {
    for (int c = 1; c <= 12; ++c) sideBySide += QStringLiteral("\t%1").arg(c);
    sideBySide += u'\t';
  }
  for (int r = 0; r < 8; ++r) {
    sideBySide += r == 0 ? QStringLiteral("\n\t25.1") : QStringLiteral("\n\t");
    for (int side = 0; side < 2; ++side) {
      for (int c = 0; c < 12; ++c) sideBySide += u'\t' + ValueText(r, c);
      sideBySide += u'\t';
    }
  }
  sideBySide += QStringLiteral("\n~End\n");
  const ReaderFile sides = ReadReaderFile(sideBySide.toUtf8());
  ASSERT_EQ(sides.Blocks.size(), 2u);
  EXPECT_EQ(sides.Blocks[0].Wavelength, 450);
  EXPECT_EQ(sides.Blocks[1].Wavelength, 630);
  ExpectReferencePlate(sides.Blocks[1]);

  // On further lines of each row, each named beside it; a blank line between rows passed over.
  QString lines = QStringLiteral("Results\n");
  for (int c = 1; c <= 12; ++c) lines += QStringLiteral("\t%1").arg(c);
  for (int r = 0; r < 8; ++r) {
    lines += u'\n' + QChar(u'A' + r);
    for (int c = 0; c < 12; ++c) lines += u'\t' + ValueText(r, c);
    lines += QStringLiteral("\t450\n");
    for (int c = 0; c < 12; ++c) lines += QStringLiteral("\t0.04");
    lines += QStringLiteral("\t630\n");
    for (int c = 0; c < 12; ++c) lines += QStringLiteral("\t1");
    lines += QStringLiteral("\t[Concentration]\n");
  }
  const ReaderFile rows = ReadReaderFile(lines.toUtf8());
  ASSERT_EQ(rows.Blocks.size(), 3u);
  ExpectReferencePlate(rows.Blocks[0]);
  EXPECT_EQ(rows.Blocks[1].Title, u"630");
  EXPECT_EQ(rows.Blocks[1].Wavelength, 630);
  EXPECT_EQ(rows.Blocks[1].At({7, 11}).Value, 0.04);
  EXPECT_FALSE(rows.Blocks[1].Derived);
  EXPECT_TRUE(rows.Blocks[2].Derived);
}

TEST(ReaderTextTest, CellsKeepTheirTextAndTheirNumber) {
  const QString text = QStringLiteral(
      "\t1\t2\t3\t4\t5\t6\nA\tOVRFLW\tRange?\t\t1,234\t0,5\t1,234.5\nB\tMasked\t0.25\t-0,125\t"
      "12,345,678\t1e-3\t.5\n");
  const ReaderFile file = ReadReaderFile(text.toUtf8());
  ASSERT_EQ(file.Blocks.size(), 1u);
  const ReaderBlock& block = file.Blocks[0];
  EXPECT_EQ(block.Rows, 2);
  EXPECT_EQ(block.Columns, 6);
  const struct {
    Well well;
    const char* text;
    std::optional<double> value;
  } cells[] = {
      {{0, 0}, "OVRFLW", std::nullopt},
      {{0, 1}, "Range?", std::nullopt},
      {{0, 2}, "", std::nullopt},
      // The grid's other numbers have decimal points: digits grouped by commas.
      {{0, 3}, "1,234", 1234},
      {{0, 4}, "0,5", 0.5},
      {{0, 5}, "1,234.5", 1234.5},
      {{1, 0}, "Masked", std::nullopt},
      {{1, 2}, "-0,125", -0.125},
      {{1, 3}, "12,345,678", 12345678},
      {{1, 4}, "1e-3", 0.001},
      {{1, 5}, ".5", 0.5},
  };
  for (const auto& cell : cells) {
    EXPECT_EQ(block.At(cell.well).Text, QString::fromUtf8(cell.text)) << cell.text;
    EXPECT_EQ(block.At(cell.well).Value, cell.value) << cell.text;
  }
  // Without decimal points elsewhere, one comma is a decimal comma; between commas it is none.
  const ReaderFile european = ReadReaderFile("\t1\t2\nA\t1,234\t2\n");
  EXPECT_EQ(european.Blocks[0].At({0, 0}).Value, 1.234);
  const ReaderFile csv = ReadReaderFile(",1,2\nA,\"0,5\",2\n");
  EXPECT_EQ(csv.Blocks[0].At({0, 0}).Value, std::nullopt);
}

TEST(ReaderTextTest, WhatHoldsNoGridIsRefusedSayingWhatItFound) {
  const ReaderFile notes = ReadReaderFile("Protocol\tELISA\nOperator\tX\n\t1\t2\nA\tS1\tS1\n");
  EXPECT_EQ(notes.Problem, ReaderProblem::NoGrid);
  EXPECT_EQ(ReaderProblemText(notes),
            u"no plate grid in this file (tab-separated text (UTF-8), 4 lines, 9 filled cells): a "
            u"grid is rows A, B, ... under column numbers 1, 2, ...; grids without numbers: "
            u"Operator");
  static const char kPng[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
  const QByteArray picture(kPng, sizeof kPng - 1);
  EXPECT_EQ(ReadReaderFile(picture).Problem, ReaderProblem::Binary);
  EXPECT_EQ(ReadReaderFile(QByteArray(kMaxReaderCells + 1, ';')).Problem,
            ReaderProblem::TooManyCells);
  // Today's plain grid, without labels, is a block too.
  QString plain;
  for (int r = 0; r < 8; ++r) {
    QStringList row;
    for (int c = 0; c < 12; ++c) row << ValueText(r, c);
    plain += row.join(u'\t') + u'\n';
  }
  const ReaderFile grid = ReadReaderFile(plain.toUtf8());
  ASSERT_EQ(grid.Blocks.size(), 1u);
  ExpectReferencePlate(grid.Blocks[0]);
}

}  // namespace
}  // namespace plate
