// Work files on the command line: a run saved with --save-session runs again with --session to
// the same JSON, without its input files; the options given override the file's; a work file
// the window saved prints the window's results; damaged files and failed writes are exit
// status 1 with the reason, the old file kept.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "catalogue/models.h"
#include "core/bench_table.h"
#include "core/recording_message_boxes.h"
#include "program_run.h"
#include "workbench/work_file/work_document.h"

namespace cli {
namespace {

using testing::ProgramRun;
using testing::RunProgram;

const QString kPlate = QStringLiteral(KC_BENCH_DATA_DIR "/elisa4pl_2fold_dup.tsv");
const QByteArray kSamples =
    "Sample\tOD\tDilution\nP01\t0.52\nP01\t0.55\nP02\t1.93\t10\nP07\tOVRFLW\n";

class SessionCliTest : public ::testing::Test {
 protected:
  QString File(const char* name, const QByteArray& text = {}) {
    const QString path = dir.filePath(QLatin1String(name));
    if (text.isNull()) return path;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }
  QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QJsonObject Json(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()).object(); }

  QTemporaryDir dir;
};

TEST_F(SessionCliTest, ASavedRunPrintsTheSameJsonWithoutItsInputFiles) {
  const QString session = File("run.kcalc");
  const QString samples = File("samples.tsv", kSamples);
  const ProgramRun saved =
      RunProgram({"--curve",        "4pl",   "--weight",   "1/y2", "--exclude", "3",
                  "--upper-margin", "0.5",   "--re-limit", "15",   "--unit",    "pg/mL",
                  "--samples",      samples, "--x-from-y", "0.4",  "1.3",       "--json",
                  "--save-session", session, kPlate});
  ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
  ASSERT_TRUE(QFile::remove(samples));  // the work file holds the data

  const ProgramRun again = RunProgram({"--session", session, "--json"});
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_EQ(again.out, saved.out);
  const QJsonObject json = Json(again.out);
  EXPECT_EQ(json["weighting"].toString(), QStringLiteral("1/y2"));
  EXPECT_EQ(json["pointCount"].toInt(), 15);  // row 3 still excluded
  EXPECT_EQ(json["options"].toObject()["upperMargin"].toDouble(), 0.5);
  EXPECT_EQ(json["xFromY"].toArray().size(), 2);
  EXPECT_EQ(json["samples"].toArray().size(), 3);

  // The file's results are those printed.
  const workbench::WorkFileRead read = workbench::LoadWorkFile(session);
  ASSERT_TRUE(read.File);
  EXPECT_TRUE(workbench::SameResults(read.File->Results, saved.out.toUtf8()));
  EXPECT_EQ(read.File->State.Unit, QStringLiteral("pg/mL"));
}

TEST_F(SessionCliTest, OptionsOnTheCommandLineOverrideTheFiles) {
  const QString session = File("run.kcalc");
  ASSERT_EQ(RunProgram({"--curve", "4pl", "--samples", File("s.tsv", kSamples), "--x-from-y", "0.4",
                        "--save-session", session, kPlate})
                .exitCode,
            0);
  const ProgramRun direct =
      RunProgram({"--curve", "5pl", "--weight", "1/y", "--samples", File("s.tsv", kSamples),
                  "--x-from-y", "2.2", "--json", kPlate});
  const ProgramRun overridden = RunProgram(
      {"--session", session, "--curve", "5pl", "--weight", "1/y", "--x-from-y", "2.2", "--json"});
  ASSERT_EQ(overridden.exitCode, 0) << overridden.err.toStdString();
  EXPECT_EQ(overridden.out, direct.out);

  // A table named on the command line replaces the file's.
  const ProgramRun table = RunProgram({"--session", session, "--json", "-"},
                                      "1\t2\n2\t4\n3\t6.1\n4\t8\n5\t9.9\n6\t12\n7\t14.2\n");
  EXPECT_EQ(Json(table.out)["pointCount"].toInt(), 7) << table.err.toStdString();
}

TEST_F(SessionCliTest, AWorkFileTheWindowSavedPrintsTheWindowsResults) {
  QTemporaryDir settings;
  core::testing::RecordingMessageBoxes boxes;
  workbench::Controller controller(core::PreferencesLocation{settings.filePath("Preference.ini"),
                                                             settings.filePath("Preference.ini")},
                                   boxes);
  workbench::WorkDocument document(controller);
  const core::DataTable table =
      core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
  controller.TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
  controller.ChooseCurveItem(6);
  controller.SetWeighting(core::Weighting::InverseY2);
  controller.SetWells({{QStringLiteral("A"), 0.6, 2}, {QStringLiteral("QC"), 1.4, 1}});
  controller.SetQcNominals({{QStringLiteral("QC"), 120}});
  ASSERT_FALSE(controller.Regress());
  const QString session = File("window.kcalc");
  ASSERT_TRUE(document.SaveAs(session));
  catalogue::ModelsStateInstance() = {};

  const ProgramRun run = RunProgram({"--session", session, "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, document.CurrentResults());
  EXPECT_TRUE(Json(run.out)["qc"].toObject()["qcs"].isArray());
}

TEST_F(SessionCliTest, ADamagedWorkFileIsExitStatusOneWithItsProblem) {
  const QString session = File("run.kcalc");
  ASSERT_EQ(RunProgram({"--curve", "4pl", "--save-session", session, kPlate}).exitCode, 0);
  QByteArray text = Bytes(session);
  const QString cut = File("cut.kcalc", text.left(text.size() / 3));
  const QString curve = File("curve.kcalc", text.replace("\"curve\": \"4pl\"", "\"curve\": 44"));
  const QString foreign = File("foreign.kcalc", "{\"format\": \"prism\", \"version\": 1}");

  const struct {
    QString path;
    const char* says;
  } cases[] = {{cut, "not JSON"},
               {curve, "inputs.curve: expected a text"},
               {foreign, "not a Kalvora Calc work file"},
               {File("none.kcalc"), "none.kcalc"}};
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram({"--session", c.path, "--json"});
    EXPECT_EQ(run.exitCode, 1) << c.says;
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.says))) << run.err.toStdString();
  }
}

TEST_F(SessionCliTest, AFileThatCannotBeWrittenIsExitStatusOneAndTheOldOneStays) {
  const QString session = File("run.kcalc");
  ASSERT_EQ(RunProgram({"--curve", "4pl", "--save-session", session, kPlate}).exitCode, 0);
  const QByteArray old = Bytes(session);
  // A folder that is a regular file: nothing can be written inside it, even by root.
  const QString blocked = session + QStringLiteral("/inside.kcalc");
  for (const QStringList& output :
       {QStringList{"--save-session", blocked}, QStringList{"--csv", blocked},
        QStringList{"--plot", blocked}}) {
    const ProgramRun run =
        RunProgram(QStringList{"--curve", "5pl", "--samples", File("s.tsv", kSamples)} + output +
                   QStringList{kPlate});
    EXPECT_EQ(run.exitCode, 1) << output.join(u' ').toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("cannot write the"))) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(blocked)) << run.err.toStdString();
  }
  EXPECT_EQ(Bytes(session), old);
}

TEST_F(SessionCliTest, TheReportNamesTheWorkFileItWasSavedWith) {
  const QString session = File("run.kcalc");
  const QString pdf = File("run.pdf");
  const ProgramRun run =
      RunProgram({"--curve", "4pl", "--unit", "ng/mL", "--samples", File("s.tsv", kSamples),
                  "--save-session", session, "--pdf", pdf, kPlate});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  ASSERT_TRUE(Bytes(pdf).startsWith("%PDF-"));
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  ASSERT_TRUE(text.waitForFinished(30000));
  const QString words = QString::fromUtf8(text.readAllStandardOutput());
  EXPECT_TRUE(words.contains(QString::fromLatin1(
      QCryptographicHash::hash(Bytes(session), QCryptographicHash::Sha256).toHex())))
      << words.toStdString();
  EXPECT_TRUE(words.contains(QStringLiteral("浓度 (ng/mL)")));

  const ProgramRun blocked = RunProgram({"--session", session, "--pdf", session + "/x.pdf"});
  EXPECT_EQ(blocked.exitCode, 1);
  EXPECT_TRUE(blocked.err.contains(QStringLiteral("cannot write the report")))
      << blocked.err.toStdString();
}

TEST_F(SessionCliTest, SessionOptionsTakeOneRun) {
  const ProgramRun run = RunProgram(
      {"--plate", "day1", "--layout", "l", "--standards", "s", "--save-session", File("x.kcalc")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(QStringLiteral("not --plate"))) << run.err.toStdString();
}

}  // namespace
}  // namespace cli
