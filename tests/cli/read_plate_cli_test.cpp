// Reader files through the built program: --read-plate lists a real export's blocks and writes
// them as JSON; --plate runs a reader's two-wavelength export less its reference exactly as the
// corrected grid pasted by hand; the problems of a file are said with their exit status.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "plate_generator.h"
#include "program_run.h"

namespace cli {
namespace {

using testing::ProgramRun;
using testing::RunProgram;

const QString kFiles = QStringLiteral(KC_TEST_DATA_DIR "/reader-files/");

QJsonObject Json(const ProgramRun& run) {
  QJsonParseError error;
  const QJsonObject object = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
  EXPECT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
  return object;
}

// A number of four decimals as ten-thousandths, and back: the sums and differences a person
// computes.
qint64 TenThousandths(const QString& text) { return qRound64(text.toDouble() * 10000); }
QString FourDecimals(qint64 value) { return QString::number(value / 10000.0, 'f', 4); }

// A reader's text export of plate n read at 450 nm with a 630 nm reference on a second line of
// each row: the 450 nm reading is the generated plate's response plus the reference.
QString TwoWavelengthExport(int n) {
  const std::vector<QString> cells = bench::GeneratedPlateCells(n);
  QString text = QStringLiteral(
      "Software Version\t3.12.08\r\n\r\nPlate Number\tPlate 7\r\nRead\tDual\r\n"
      "\tAbsorbance Endpoint\r\n\tWavelengths:  450, 630\r\n\r\nResults\r\n");
  for (int c = 1; c <= bench::kPlateColumns; ++c) text += QStringLiteral("\t%1").arg(c);
  text += QStringLiteral("\r\n");
  for (int r = 0; r < bench::kPlateRows; ++r) {
    QString reading = QChar(u'A' + r), reference;
    for (int c = 0; c < bench::kPlateColumns; ++c) {
      const qint64 background = 400 + (r * 12 + c) * 7 % 90;  // 0.0400 to 0.0489
      const QString& cell = cells[r * bench::kPlateColumns + c];
      reading += u'\t' + (cell.isEmpty() ? cell : FourDecimals(TenThousandths(cell) + background));
      reference += u'\t' + FourDecimals(background);
    }
    text += reading + QStringLiteral("\t450\r\n") + reference + QStringLiteral("\t630\r\n");
  }
  return text;
}

class ReadPlateCliTest : public ::testing::Test {
 protected:
  QString Write(const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }

  QStringList PlateSetup() {
    return {"--layout",    Write("layout.txt", bench::GeneratedLayoutText()),
            "--standards", Write("standards.txt", bench::GeneratedStandardsText()),
            "--qcs",       Write("qcs.txt", bench::GeneratedQcText()),
            "--curve",     "4pl"};
  }

  QTemporaryDir dir;
};

TEST_F(ReadPlateCliTest, TheBlocksOfAnExportAsJson) {
  const ProgramRun run =
      RunProgram({"--read-plate", kFiles + "endpoint_stdcurve_singleplate.txt", "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject object = Json(run);
  EXPECT_EQ(object.keys(), (QStringList{"blocks", "format", "layout"}));
  EXPECT_EQ(object["format"].toString(), u"text-tab");
  const QJsonArray blocks = object["blocks"].toArray();
  ASSERT_EQ(blocks.size(), 3);
  const QJsonObject read = blocks[0].toObject();
  EXPECT_EQ(read["title"].toString(), u"630nmAbsRead:630");
  EXPECT_EQ(read["plate"].toString(), u"Plate 1");
  EXPECT_EQ(read["wavelength"].toDouble(), 630);
  EXPECT_EQ(read["rows"].toInt(), 8);
  EXPECT_EQ(read["columns"].toInt(), 12);
  EXPECT_EQ(read["wells"].toObject().size(), 96);
  EXPECT_EQ(read["wells"].toObject()["H12"].toDouble(), 0.194);
  EXPECT_EQ(blocks[2].toObject()["title"].toString(), u"[Concentration]");
  EXPECT_TRUE(blocks[2].toObject()["wavelength"].isNull());
  const QJsonObject layout = object["layout"].toObject();
  EXPECT_EQ(layout["A1"].toString(), u"S1");
  EXPECT_EQ(layout["H1"].toString(), u"B");
  EXPECT_EQ(layout["D12"].toString(), u"SPL3:4");
  // Numbers as written, in their shortest exact form; non-numbers as the file's text.
  EXPECT_TRUE(run.out.contains(QStringLiteral("\"A1\": 3.337,")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("\"H1\": -0.0,")) ||
              run.out.contains(QStringLiteral("\"H1\": -0,")));

  const ProgramRun overflow = RunProgram(
      {"--read-plate", kFiles + "240411_172731_BNCH2345883_abs450_96well_non_numeric_values.txt",
       "--json"});
  const QJsonObject wells = Json(overflow)["blocks"].toArray()[0].toObject()["wells"].toObject();
  EXPECT_EQ(wells["A8"].toString(), u"OVRFLW");
  EXPECT_EQ(wells["D12"].toString(), u"MISSED");
  EXPECT_EQ(wells["A1"].toDouble(), 2.1);
  EXPECT_TRUE(Json(overflow)["layout"].isNull());

  const ProgramRun precise =
      RunProgram({"--read-plate", kFiles + "MD_SMP_absorbance_endpoint_example01.txt", "--json"});
  EXPECT_TRUE(precise.out.contains(QStringLiteral("\"H1\": 7.66666666666667e-05,")))
      << precise.out.left(2000).toStdString();
}

TEST_F(ReadPlateCliTest, TheBlocksOfAnExportListed) {
  const ProgramRun run = RunProgram({"--read-plate", kFiles + "multi-plate_example01.xlsx"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 12);  // the file, the heading, ten blocks
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("xlsx workbook, 7 sheets (Absorbance 1_01, ")));
  EXPECT_EQ(lines[2].simplified(),
            QStringLiteral("1 Plate 1 Plate 1 214 nm 32 of 8 × 12 Absorbance 1_01, row 10"));
  EXPECT_EQ(lines[11].simplified(),
            QStringLiteral("10 Plate 5 Plate 5 280 nm 12 of 8 × 12 Absorbance 1_01, row 180"));
}

TEST_F(ReadPlateCliTest, AFileWithoutAGridOrUnreadableIsRefused) {
  const ProgramRun notice = RunProgram({"--read-plate", kFiles + "NOTICE"});
  EXPECT_EQ(notice.exitCode, 1);
  EXPECT_EQ(notice.out, QString());
  EXPECT_TRUE(notice.err.contains(
      QStringLiteral("NOTICE: no plate grid in this file (comma-separated text (UTF-8), 25 lines")))
      << notice.err.toStdString();
  const ProgramRun missing = RunProgram({"--read-plate", dir.filePath("none.txt")});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(missing.err.contains(QStringLiteral("none.txt: "))) << missing.err.toStdString();
  const ProgramRun usage = RunProgram({"--read-plate", kFiles + "NOTICE", "--block", "1"});
  EXPECT_EQ(usage.exitCode, 2);
}

TEST_F(ReadPlateCliTest, AReadingLessItsReferenceGivesTheResultsOfTheCorrectedGrid) {
  const QStringList setup = PlateSetup();
  const QString grid = Write("corrected.txt", bench::GeneratedPlateText(3));
  const QString reader = Write("export.txt", TwoWavelengthExport(3));
  const ProgramRun byHand = RunProgram(QStringList{"--plate", grid, "--json"} + setup);
  ASSERT_EQ(byHand.exitCode, 0) << byHand.err.toStdString();
  for (const QStringList& choice : {QStringList{"--block", "450", "--reference-block", "630"},
                                    QStringList{"--block", "1", "--reference-block", "2"}}) {
    const ProgramRun run = RunProgram(QStringList{"--plate", reader, "--json"} + choice + setup);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    QJsonObject fromReader = Json(run), typed = Json(byHand);
    fromReader.remove("plate");
    typed.remove("plate");
    EXPECT_EQ(fromReader, typed) << choice.join(u' ').toStdString();
  }
  // Without a choice the first measured block is run, and standard error says so.
  const ProgramRun unchosen = RunProgram(QStringList{"--plate", reader, "--json"} + setup);
  EXPECT_EQ(unchosen.exitCode, 0);
  EXPECT_EQ(unchosen.err.trimmed(),
            reader + QStringLiteral(": the file has several measured blocks: block 1 \"450\" "
                                    "(450 nm) is read"));
  const ProgramRun wrong = RunProgram(QStringList{"--plate", reader, "--block", "Read 3"} + setup);
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_TRUE(wrong.err.contains(
      QStringLiteral("no block is titled \"Read 3\"; the titles are \"450\", \"630\"")))
      << wrong.err.toStdString();
}

TEST_F(ReadPlateCliTest, ARealTwoWavelengthWorkbookLessItsReference) {
  // Plate 1 of the workbook: standards 1 to 8 down columns 2 and 6, samples in 3 and 7.
  QString layout = QStringLiteral("\t1\t2\t3\t4\t5\t6\t7\n");
  for (int r = 0; r < 8; ++r) {
    layout += QStringLiteral("%1\t\tS%2\tU%2\t\t\tS%2\tU%2\n").arg(QChar(u'A' + r)).arg(r + 1);
  }
  QString standards;
  for (int level = 1; level <= 8; ++level) standards += QStringLiteral("S%1\t%1\n").arg(level);
  // The 214 nm reading less the 280 nm one, as a person subtracts the workbook's numbers.
  QString corrected = QStringLiteral("\t1\t2\t3\t4\t5\t6\t7\n");
  for (int r = 0; r < 8; ++r) {
    const double standard = (r + 1) - (0.5 + 0.1 * r), sample = 0.1 * (r + 1) - (8 - r);
    corrected += QStringLiteral("%1\t\t%2\t%3\t\t\t%2\t%3\n")
                     .arg(QChar(u'A' + r))
                     .arg(QString::number(standard, 'f', 1), QString::number(sample, 'f', 1));
  }
  const QStringList setup = {"--layout", Write("layout.txt", layout), "--standards",
                             Write("standards.txt", standards), "--json"};
  const ProgramRun byHand =
      RunProgram(QStringList{"--plate", Write("corrected.txt", corrected)} + setup);
  ASSERT_EQ(byHand.exitCode, 0) << byHand.err.toStdString();
  const ProgramRun run = RunProgram(QStringList{"--plate", kFiles + "multi-plate_example01.xlsx",
                                                "--block", "1", "--reference-block", "2"} +
                                    setup);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QJsonObject fromReader = Json(run), typed = Json(byHand);
  fromReader.remove("plate");
  typed.remove("plate");
  EXPECT_EQ(fromReader, typed);
}

}  // namespace
}  // namespace cli
