// Plates through the built program, as a lab's script runs it: a folder of plates equals the
// plates run one by one, each output names its plate, a failing plate reports its error in its
// place and the run goes on.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "plate_generator.h"
#include "program_run.h"

namespace cli {
namespace {

using testing::ProgramRun;
using testing::RunProgram;

// Plates 90..101 of the generated ones: plate 96 has an overflow in both wells of a standard
// level, the others fit (some with a curve or QCs that are not accepted).
constexpr int kFirstPlate = 90;
constexpr int kPlateCount = 12;
// A plate number like kFirstPlate, not an index: in the list of plates it stands at 96 - 90 = 6,
// so plates[6] fails and plates[5] is its good neighbour.
constexpr int kFailingPlate = 96;

// Each test has a fixture of its own, so the files are written anew into a fresh temporary folder
// that is removed with the fixture.
class PlateCliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder must exist before the first Write into it: QFile creates a file, but not the
    // folders on its path.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("plates")));
    for (int n = kFirstPlate; n < kFirstPlate + kPlateCount; ++n) {
      // Zero-padded, so that the folder's name order is the plates' order.
      plates << Write(QStringLiteral("plates/plate%1.txt").arg(n, 3, 10, QChar(u'0')),
                      bench::GeneratedPlateText(n));
    }
    // These files lie beside the plates folder, not in it, so a run over that folder does not meet
    // them as plates.
    setup = {"--layout",    Write("layout.txt", bench::GeneratedLayoutText()),
             "--standards", Write("standards.txt", bench::GeneratedStandardsText()),
             "--qcs",       Write("qcs.txt", bench::GeneratedQcText()),
             "--dilutions", Write("dilutions.txt", bench::GeneratedDilutionText()),
             "--curve",     "4pl",
             "--weight",    "1/y2"};
  }

  // Returns the path, so that a call can stand in an argument list. The file is flushed and closed
  // on return, thus before a program that reads it starts.
  QString Write(const QString& name, const QString& text) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    return path;
  }

  // Opened without QIODevice::Text, so carriage returns are kept and the tests can split the CSV
  // at its full line ends.
  QString Read(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
  }

  QTemporaryDir dir;
  QStringList plates;
  QStringList setup;
};

// Brings the JSON of a single run to the one-line form of a run of many: each line break, with the
// blanks around it, becomes one space. Trimming comes first, or the final line break would leave a
// space at the end. Line breaks inside JSON strings are escaped, so only the layout changes.
QString OneLine(QString json) {
  return json.trimmed().replace(QRegularExpression(QStringLiteral("\\s*\\n\\s*")),
                                QStringLiteral(" "));
}

TEST_F(PlateCliTest, AFolderOfPlatesGivesWhatEachPlateGivesAlone) {
  const QString csv = dir.filePath(QStringLiteral("all.csv"));
  // Three threads here against one in the single runs below: neither the results nor the order of
  // the lines may depend on the number of threads.
  const ProgramRun all = RunProgram(
      QStringList{"--plate", dir.filePath("plates"), "--json", "--csv", csv, "--threads", "3"} +
      setup);
  EXPECT_EQ(all.exitCode, 1);  // plate 96 failed
  const QStringList lines = all.out.split(u'\n', Qt::SkipEmptyParts);
  // Fatal, because the loop indexes the lines by plate. The failing plate has a line too, so 12
  // are expected and not 11.
  ASSERT_EQ(lines.size(), kPlateCount);
  const QStringList csvLines = Read(csv).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  for (int i = 0; i < kPlateCount; ++i) {
    const QString single = dir.filePath(QStringLiteral("single%1.csv").arg(i));
    const ProgramRun one = RunProgram(
        QStringList{"--plate", plates[i], "--json", "--csv", single, "--threads", "1"} + setup);
    // Only i = 6 expects 1, as 90 + 6 = 96. A curve or QCs that are not accepted still end with 0:
    // they are a result, not an error.
    EXPECT_EQ(one.exitCode, kFirstPlate + i == kFailingPlate ? 1 : 0) << one.err.toStdString();
    // Whole objects are long: a difference names the plate only.
    EXPECT_TRUE(lines[i] == OneLine(one.out)) << plates[i].toStdString();
    // The same rows in the CSV of all plates, after its header.
    const QStringList rows = Read(single).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // A row may stand anywhere in the common file, so this shows that none is lost, but not that
    // none is added; the count after the loop covers that.
    for (const QString& row : rows.mid(1)) EXPECT_TRUE(csvLines.contains(row)) << row.toStdString();
  }
  // With the numbers in: 1 + 11 * 35 + 1 = 387 lines.
  EXPECT_EQ(csvLines.size(), 1 + (kPlateCount - 1) * 35 + 1);  // header, 35 samples, 1 error row
}

TEST_F(PlateCliTest, EachLineNamesItsPlateAndAFailedPlateGivesItsError) {
  const ProgramRun run =
      RunProgram(QStringList{"--plate"} + plates + QStringList{"--json"} + setup);
  EXPECT_EQ(run.exitCode, 1);
  const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), kPlateCount);
  for (int i = 0; i < kPlateCount; ++i) {
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(lines[i].toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << lines[i].toStdString();
    EXPECT_EQ(object["plate"].toString(), plates[i]);
    if (kFirstPlate + i == kFailingPlate) {
      EXPECT_EQ(object["error"].toString(),
                QStringLiteral("standard level S4 has no well with a reading (D1 OVRFLW, D2 "
                               "OVRFLW)"));
      EXPECT_EQ(object.size(), 2);
      continue;
    }
    // The blanks' mean is the background; the samples keep their wells; the QCs are judged.
    EXPECT_EQ(object["options"].toObject()["background"].toDouble(),
              object["blankMean"].toDouble());
    EXPECT_EQ(object["blankWells"].toArray().size(), 2);
    EXPECT_EQ(object["sampleWells"].toObject()["U1"].toArray().at(1).toString(), "B4");
    EXPECT_EQ(object["samples"].toArray().size(), 35);
    EXPECT_EQ(object["qc"].toObject()["qcs"].toArray().size(), 3);
    EXPECT_EQ(object["runAccepted"].toBool(),
              object["acceptance"].toObject()["accepted"].toBool() &&
                  object["qc"].toObject()["accepted"].toBool());
  }
  EXPECT_TRUE(run.err.contains(plates[kFailingPlate - kFirstPlate] +
                               QStringLiteral(": standard level S4 has no well")))
      << run.err.toStdString();
}

TEST_F(PlateCliTest, TheSummaryIsTheDefaultWithEachPlateHeaded) {
  const ProgramRun run = RunProgram(QStringList{"--plate"} + plates.mid(5, 2) + setup);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.startsWith(QStringLiteral("Plate: ") + plates[5] + QStringLiteral("\n\n")))
      << run.out.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("Plate: ") + plates[6] +
                               QStringLiteral("\n\nerror: standard level S4 has no well")));
  EXPECT_TRUE(run.out.contains(QStringLiteral("QC run: ")));

  const ProgramRun single = RunProgram(QStringList{"--plate", plates[5]} + setup);
  EXPECT_EQ(single.exitCode, 0) << single.err.toStdString();
  EXPECT_TRUE(single.out.startsWith(QStringLiteral("Assay summary\n")));
}

TEST_F(PlateCliTest, ATypedBackgroundOrNoneStandsInsteadOfTheBlanks) {
  // Runs the first plate with the extra arguments after the common ones and returns the background
  // that the JSON reports.
  const auto background = [&](const QStringList& more) {
    const ProgramRun run = RunProgram(QStringList{"--plate", plates[0], "--json"} + setup + more);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8())
        .object()["options"]
        .toObject()["background"]
        .toDouble();
  };
  // The comparison is exact, so the typed number must come back from the JSON without any
  // rounding.
  EXPECT_EQ(background({"--background", "0.025"}), 0.025);
  EXPECT_EQ(background({"--no-blank-background"}), 0.0);
}

TEST_F(PlateCliTest, ABadLayoutOrTableStopsTheRunNamingItsPlace) {
  const QString layout = Write("bad-layout.txt", "A1,S1\nA2,S2\nZ3,U1\n");
  const ProgramRun run = RunProgram(
      {"--plate", plates[0], "--layout", layout, "--standards", dir.filePath("standards.txt")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, QString());
  EXPECT_EQ(run.err.trimmed(), layout + QStringLiteral(": line 3, column 1: \"Z3\" is not a well "
                                                       "(A1 to P24)"));

  // The files are good this time; it is the combination of two plates with --plot that is refused,
  // with 2 instead of the 1 given for bad file content.
  const ProgramRun several = RunProgram(QStringList{"--plate"} + plates.mid(0, 2) +
                                        QStringList{"--plot", dir.filePath("x.png")} + setup);
  EXPECT_EQ(several.exitCode, 2);
}

TEST_F(PlateCliTest, AWellTheReaderCouldNotReadIsLeftOutAndSaidSo) {
  std::vector<QString> cells = bench::GeneratedPlateCells(kFirstPlate);
  cells[0] = QStringLiteral("OVRFLW");  // A1: one of S1's wells
  cells[3] = QStringLiteral("OVRFLW");  // A4 and B4: U1, both wells
  cells[12 + 3] = QStringLiteral("OVRFLW");
  const QString plate = Write("saturated.txt", bench::GridText(cells));
  const ProgramRun run = RunProgram(QStringList{"--plate", plate, "--json"} + setup);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.contains(plate + QStringLiteral(": well A1 (S1): \"OVRFLW\" left out of its "
                                                      "standard level")))
      << run.err.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
  EXPECT_EQ(json["unreadWells"].toArray().size(), 3);
  EXPECT_EQ(json["unreadWells"].toArray()[0].toObject()["well"].toString(), u"A1");
  EXPECT_EQ(json["standards"].toArray().last().toObject()["responses"].toArray().size(), 1);
  const QJsonObject u1 = json["samples"].toArray()[0].toObject();
  EXPECT_EQ(u1["name"].toString(), u"U1");
  EXPECT_EQ(u1["unread"].toArray(), (QJsonArray{"OVRFLW", "OVRFLW"}));
  EXPECT_TRUE(u1["meanResponse"].isNull());
  EXPECT_EQ(u1["flags"].toArray(), (QJsonArray{"above-uloq", "saturated"}));
  EXPECT_EQ(u1["reportedText"].toString(),
            u'>' + QString::number(json["acceptance"].toObject()["uloq"].toDouble() * 10));
}

TEST_F(PlateCliTest, ALayoutInWindows1252KeepsItsNamesApart) {
  QString layout = bench::GeneratedLayoutText();
  layout.replace(QRegularExpression(QStringLiteral("\\bU1\\b")), QStringLiteral("Probe Ä"));
  layout.replace(QRegularExpression(QStringLiteral("\\bU2\\b")), QStringLiteral("Probe Ö"));
  const QString path = dir.filePath(QStringLiteral("layout-1252.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(layout.toLatin1());
  file.close();
  QStringList arguments = QStringList{"--plate", plates[0], "--json"} + setup;
  arguments[arguments.indexOf(QStringLiteral("--layout")) + 1] = path;
  const ProgramRun run = RunProgram(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonObject wells =
      QJsonDocument::fromJson(run.out.toUtf8()).object()["sampleWells"].toObject();
  EXPECT_EQ(wells[QStringLiteral("Probe Ä")].toArray().size(), 2);
  EXPECT_EQ(wells[QStringLiteral("Probe Ö")].toArray().size(), 2);
}

TEST(PlateCliReadme, TheExampleOfTheReadmeGivesItsCsv) {
  const QString example = QStringLiteral(KC_TEST_DATA_DIR "/../../docs/examples/plates");
  QTemporaryDir dir;
  const QString csv = dir.filePath(QStringLiteral("results.csv"));
  QProcess process;
  process.setWorkingDirectory(example);
  process.start(QStringLiteral(KC_CLI_PROGRAM),
                {"--plate", "day1", "--layout", "layout.txt", "--standards", "standards.txt",
                 "--qcs", "qcs.txt", "--dilutions", "dilutions.txt", "--curve", "4pl", "--weight",
                 "1/y2", "--csv", csv});
  ASSERT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QStringList lines =
      QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + 2 * 35);
  EXPECT_EQ(lines[0],
            QStringLiteral("plate,name,responses,mean response,cv %,concentration,dilution,"
                           "reported,ci low,ci high,flags,wells,nominal,recovery %,qc,curve,qc "
                           "run,weighting,lloq,uloq,unit,series reported,error"));
  // The grid with decimal commas and the well list both read: the first plate's U5 and the
  // second's QCs, all passing.
  EXPECT_TRUE(lines[2].startsWith(
      QStringLiteral("day1/plate01.csv,U5,0.1362 0.1302,0.13319999999999999,")));
  for (const QString& qc : lines.mid(1 + 35 + 32)) {
    EXPECT_TRUE(qc.startsWith(QStringLiteral("day1/plate02.csv,Q"))) << qc.toStdString();
    EXPECT_TRUE(qc.contains(QStringLiteral(",pass,accepted,accepted,1/y2,"))) << qc.toStdString();
  }
}

}  // namespace
}  // namespace cli
