// The assay outputs of the built program: weighting, --samples, --assay-report, the new JSON
// fields and --csv, run as a script would run them.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "assay/output/fit_json.h"
#include "catalogue/models.h"
#include "core/bench_table.h"
#include "core/fit/regress_command.h"
#include "core/recording_message_boxes.h"
#include "program_run.h"

namespace cli {
namespace {

using testing::ProgramRun;
using testing::RunProgram;

// The data folder is compiled in as a string literal and joined to the file name. The plate has
// eight levels, halved from 1000 down to 7.8125.
const QString kPlate = QStringLiteral(KC_BENCH_DATA_DIR "/elisa4pl_2fold_dup.tsv");

// Each test gets a new object and with it an empty folder, which QTemporaryDir deletes together
// with the files at the end of the test.
class AssayCliTest : public ::testing::Test {
 protected:
  // A file in the test's own folder with the given text.
  QString File(const char* name, const QByteArray& text) {
    const QString path = dir.filePath(QLatin1String(name));
    // The QFile closes when this method returns, which writes the buffered text out before the
    // program is started. The check is an EXPECT because an ASSERT cannot be used in a function
    // that returns a value.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
  }

  QTemporaryDir dir;
};

// Columns are name, response and an optional dilution. Rows with the same name are wells of one
// sample, so these seven rows make five samples, each meant for another case: a plain pair, a
// single diluted well, a response under the lowest standard, one the curve never reaches, and a
// pair that scatters widely.
const QByteArray kSamples =
    "# plate 1\nS1\t0.52\nS1\t0.55\nS2\t1.93\t10\nlow\t0.09\nnone\t3.4\ncv\t1.0\ncv\t1.5\n";

TEST_F(AssayCliTest, WeightNoneChangesNoOutput) {
  // The whole text is compared for each kind of output, so an explicit "none" may not add or
  // reword a single line, in the JSON either.
  for (const QStringList& outputs :
       {QStringList{"--report"}, QStringList{"--x-from-y", "1.1", "2.5"}, QStringList{"--json"}}) {
    const ProgramRun plain = RunProgram(QStringList{"--curve", "4pl", kPlate} + outputs);
    const ProgramRun none =
        RunProgram(QStringList{"--curve", "4pl", "--weight", "none", kPlate} + outputs);
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(none.out, plain.out) << outputs.join(u' ').toStdString();
  }
}

TEST_F(AssayCliTest, TheJsonKeepsItsFieldsAndAddsTheAssays) {
  // The object as it was before the assay fields, computed here as the window would.
  catalogue::ResetModels();
  core::AppState state;
  state.CurveCode = 13;
  state.Inputs.CurveItem = 5;
  core::testing::RecordingMessageBoxes boxes;
  core::RegressCommand(
      state, core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv")), boxes);
  const QString before = assay::FitJson(state);

  const ProgramRun run =
      RunProgram({"--curve", "4pl", "--json", "--samples", File("s.tsv", kSamples), kPlate});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(
      run.out.startsWith(before.chopped(3) + QStringLiteral(",\n  \"weighting\": \"none\",")))
      << run.out.left(600).toStdString();

  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(json["parameterNames"].toArray(), (QJsonArray{"A", "B", "C", "D"}));
  EXPECT_EQ(json["standardErrors"].toArray().size(), 4);
  const QJsonArray interval = json["confidenceIntervals"].toArray()[2].toArray();
  const double c = json["parameters"].toArray()[2].toDouble();
  EXPECT_LT(interval[0].toDouble(), c);
  EXPECT_GT(interval[1].toDouble(), c);
  EXPECT_EQ(json["degreesOfFreedom"].toInt(), 12);
  EXPECT_GT(json["residualStandardError"].toDouble(), 0);
  const QJsonArray standards = json["standards"].toArray();
  ASSERT_EQ(standards.size(), 8);
  const QJsonObject lowest = standards[0].toObject();
  EXPECT_EQ(lowest["x"].toDouble(), 7.8125);
  EXPECT_EQ(lowest["responses"].toArray(), (QJsonArray{0.1119, 0.1096}));
  EXPECT_EQ(lowest["replicateBackCalculated"].toArray().size(), 2);
  EXPECT_TRUE(lowest["pass"].toBool());
  EXPECT_TRUE(lowest["reason"].isNull());
  EXPECT_NEAR(lowest["recovery"].toDouble(), 100 * lowest["backCalculated"].toDouble() / 7.8125,
              1e-9);
  const QJsonObject acceptance = json["acceptance"].toObject();
  EXPECT_TRUE(acceptance["accepted"].toBool());
  EXPECT_EQ(acceptance["levels"].toInt(), 8);
  EXPECT_EQ(acceptance["lloq"].toDouble(), 7.8125);
  EXPECT_EQ(acceptance["uloq"].toDouble(), 1000);
  EXPECT_TRUE(acceptance["reasons"].toArray().isEmpty());

  const QJsonArray samples = json["samples"].toArray();
  ASSERT_EQ(samples.size(), 5);
  const QJsonObject s1 = samples[0].toObject(), s2 = samples[1].toObject();
  EXPECT_EQ(s1["name"].toString(), QStringLiteral("S1"));
  EXPECT_EQ(s1["responses"].toArray(), (QJsonArray{0.52, 0.55}));
  EXPECT_EQ(s1["meanResponse"].toDouble(), 0.535);
  EXPECT_EQ(s1["ci"].toArray().size(), 2);
  EXPECT_TRUE(s2["cv"].isNull());
  EXPECT_TRUE(s2["sd"].isNull());
  EXPECT_EQ(s2["dilution"].toDouble(), 10);
  EXPECT_DOUBLE_EQ(s2["reported"].toDouble(), 10 * s2["concentration"].toDouble());
  EXPECT_EQ(s1["reportedText"].toString().toDouble(), s1["reported"].toDouble());
  // 3.4 lies beyond the top plateau: above the range, with no number to report.
  const QJsonObject none = samples[3].toObject();
  EXPECT_TRUE(none["concentration"].isNull());
  EXPECT_TRUE(none["reported"].isNull());
  EXPECT_EQ(none["reportedText"].toString(), u">1000");
  EXPECT_TRUE(none["ci"].isNull());
  EXPECT_EQ(none["detail"].toString(), u"beyond the curve's plateau");
  EXPECT_EQ(none["flags"].toArray(), (QJsonArray{"above-uloq"}));
  const QJsonObject low = samples[2].toObject();
  EXPECT_EQ(low["flags"].toArray(), (QJsonArray{"below-lloq"}));
  EXPECT_GT(low["concentration"].toDouble(), 0);
  EXPECT_TRUE(low["reported"].isNull());
  EXPECT_EQ(low["reportedText"].toString(), u"<7.8125");
  EXPECT_EQ(samples[4].toObject()["flags"].toArray(), (QJsonArray{"high-cv"}));
  EXPECT_TRUE(json["series"].toArray().isEmpty());
  EXPECT_GT(json["weightedResidualSumOfSquares"].toDouble(), 0);
  EXPECT_EQ(json["weightedResidualSumOfSquares"].toDouble(),
            json["residualSumOfSquares"].toDouble());
  const QJsonObject comparison = json["modelComparison"].toObject();
  EXPECT_EQ(comparison.keys(),
            (QStringList{"deltaAicc", "f", "p", "preferred", "probabilityFivePl"}));
  EXPECT_EQ(comparison["preferred"].toString(), comparison["p"].toDouble() < 0.05 ? "5pl" : "4pl");
}

TEST_F(AssayCliTest, TheAssayReportSaysWhyACurveIsNotAccepted) {
  const QString samples = File("s.tsv", kSamples);
  const ProgramRun accepted = RunProgram(
      {"--curve", "4pl", "--weight", "1/y2", "--assay-report", "--samples", samples, kPlate});
  ASSERT_EQ(accepted.exitCode, 0) << accepted.err.toStdString();
  for (const char* text : {"Weighting: 1/Y²", "Degrees of freedom: 12", "Std. error",
                           "Verdict: ACCEPTED, 8 of 8 levels pass; LLOQ 7.8125, ULOQ 1000",
                           "Samples\nName ", "above-uloq (beyond the curve's plateau)", "<7.8125",
                           "below-lloq", "Model comparison, 4PL against 5PL"}) {
    EXPECT_TRUE(accepted.out.contains(QString::fromUtf8(text))) << text;
  }
  const ProgramRun strict = RunProgram({"--curve", "4pl", "--assay-report", "--min-levels", "9",
                                        "--re-limit", "1", "--re-limit-edge", "1", kPlate});
  EXPECT_EQ(strict.exitCode, 0);
  EXPECT_TRUE(strict.out.contains(QStringLiteral("Verdict: NOT ACCEPTED")));
  EXPECT_TRUE(strict.out.contains(QStringLiteral("levels pass, at least 9 are required")));
  EXPECT_TRUE(strict.out.contains(QStringLiteral("failed: relative error")));
  EXPECT_FALSE(strict.out.contains(QStringLiteral("Samples\n")));
}

// Limits under which no level need pass once accepted a curve on which none did ("Verdict:
// ACCEPTED, 0 of 8 levels pass"); they are bad usage now, as anywhere else they are refused.
TEST_F(AssayCliTest, LimitsThatNeedNoPassingLevelAreBadUsage) {
  const ProgramRun run = RunProgram({"--curve", "4pl", "--assay-report", "--min-levels", "0",
                                     "--pass-fraction", "0", "--re-limit", "0", kPlate});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_TRUE(run.err.contains(QStringLiteral("--min-levels needs a whole number from 1 to 127")))
      << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
}

TEST_F(AssayCliTest, SamplesAloneGiveTheSummaryAndTheCsvIsForASpreadsheet) {
  const QString csv = dir.filePath(QStringLiteral("out.csv"));
  const ProgramRun alone =
      RunProgram({"--curve", "4pl", "--samples", File("s.tsv", kSamples), kPlate});
  EXPECT_TRUE(alone.out.startsWith(QStringLiteral("Assay summary\n")));
  const ProgramRun run =
      RunProgram({"--curve", "4pl", "--samples", File("s.tsv", kSamples), "--csv", csv, kPlate});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.out.isEmpty());
  QFile file(csv);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 7);  // header, five samples, the empty rest after the last CR LF
  // The columns of every results CSV, the plate's empty for a table's run.
  EXPECT_EQ(lines[0], QStringLiteral("plate,name,responses,mean response,cv %,concentration,"
                                     "dilution,reported,ci low,ci high,flags,wells,nominal,"
                                     "recovery %,qc,curve,qc run,weighting,lloq,uloq,unit,series "
                                     "reported,error"));
  const QStringList s2 = lines[2].split(u',');
  ASSERT_EQ(s2.size(), 23);
  EXPECT_EQ(s2[1], QStringLiteral("S2"));
  EXPECT_EQ(s2[2], QStringLiteral("1.93"));
  EXPECT_EQ(s2[4], QString());  // one well: no CV
  EXPECT_EQ(s2[6], QStringLiteral("10"));
  EXPECT_DOUBLE_EQ(s2[7].toDouble(), 10 * s2[5].toDouble());
  EXPECT_EQ(s2[15], QStringLiteral("accepted"));
  EXPECT_EQ(s2[17], QStringLiteral("none"));
  EXPECT_TRUE(lines[4].startsWith(QStringLiteral(",none,3.4,3.4,,,1,>1000,,,above-uloq,,")))
      << lines[4].toStdString();
}

TEST_F(AssayCliTest, TheSamplesFileIsReadInAnyEncodingLineEndAndHeader) {
  const QString probes = QStringLiteral("Name\tOD\tDil\r\nProbe Ä\t0.52\t2\r\nProbe Ö\t1.2\t2\r\n");
  QByteArray utf16("\xFF\xFE");
  for (QChar c : probes) utf16.append(reinterpret_cast<const char*>(&c), 2);
  QString crOnly = probes;
  crOnly.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"Windows-1252", probes.toLatin1()},
      {"UTF-16 LE with its mark", utf16},
      {"CR alone", crOnly.toUtf8()},
      {"UTF-8", probes.toUtf8()},
  };
  for (const auto& c : cases) {
    const ProgramRun run =
        RunProgram({"--curve", "4pl", "--json", "--samples", File("probes.txt", c.bytes), kPlate});
    ASSERT_EQ(run.exitCode, 0) << c.what << ": " << run.err.toStdString();
    const QJsonArray samples =
        QJsonDocument::fromJson(run.out.toUtf8()).object()["samples"].toArray();
    ASSERT_EQ(samples.size(), 2) << c.what;
    EXPECT_EQ(samples[0].toObject()["name"].toString(), QStringLiteral("Probe Ä")) << c.what;
    EXPECT_EQ(samples[1].toObject()["name"].toString(), QStringLiteral("Probe Ö")) << c.what;
    EXPECT_EQ(samples[1].toObject()["dilution"].toDouble(), 2) << c.what;
  }
}

// The README's worked example is what the program prints for it.
TEST(AssayCliReadme, TheWorkedExampleIsWhatTheProgramPrints) {
  QFile readme(QStringLiteral(KC_TEST_DATA_DIR "/../../README.md"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(readme.readAll());
  const QString command = QStringLiteral(
      "$ build/bin/kalvora-calc-cli --curve 4pl --weight 1/y2 --assay-report \\\n"
      "      --samples docs/examples/samples.tsv bench/data/elisa4pl_2fold_dup.tsv\n");
  const qsizetype start = text.indexOf(command);
  ASSERT_GE(start, 0);
  const qsizetype end = text.indexOf(QStringLiteral("```"), start);
  const QString shown = text.mid(start + command.size(), end - start - command.size());
  const ProgramRun run =
      RunProgram({"--curve", "4pl", "--weight", "1/y2", "--assay-report", "--samples",
                  QStringLiteral(KC_TEST_DATA_DIR "/../../docs/examples/samples.tsv"), kPlate});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.toStdString(), shown.toStdString());
}

TEST_F(AssayCliTest, BadSamplesAndRefusedWeightsEndTheRun) {
  const struct {
    const char* what;
    QStringList arguments;
    QByteArray input;
    int exitCode;
    QString message;
  } cases[] = {
      {"a bad samples line",
       {"--samples", File("bad.tsv", "S1\t0.5\nS2\tabc\n")},
       "1\t2\n2\t3\n3\t5\n",
       1,
       QStringLiteral("bad.tsv: line 2: the response \"abc\" is not a number")},
      {"an unknown column",
       {"--samples", File("columns.tsv", "Name\tOD\tNote\nS1\t0.5\tok\n")},
       "1\t2\n2\t3\n3\t5\n",
       1,
       QStringLiteral("columns.tsv: line 1: \"Note\" is not a column name")},
      {"no samples file",
       {"--samples", dir.filePath(QStringLiteral("missing.tsv"))},
       "1\t2\n2\t3\n",
       1,
       QStringLiteral("cannot read")},
      {"a spline weighted",
       {"--curve", "spline", "--weight", "1/y"},
       "1\t2\n2\t3\n3\t5\n",
       1,
       QStringLiteral("错误: 三次样条插值经过每一个节点, 不能加权回归.")},
      {"a row without a weight",
       {"--weight", "1/x"},
       "1\t2\n0\t3\n3\t5\n",
       1,
       QStringLiteral("错误: 不能计算权重 1/X (X2)")},
      {"an unknown weighting",
       {"--weight", "y"},
       "1\t2\n2\t3\n",
       2,
       QStringLiteral("--weight needs")},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    EXPECT_TRUE(run.err.contains(c.message)) << c.what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << c.what;
  }
}

TEST_F(AssayCliTest, HelpDocumentsTheAssayOptions) {
  const ProgramRun run = RunProgram({"--help"});
  for (const char* option : {"--weight", "--samples", "--assay-report", "--csv", "--re-limit",
                             "--re-limit-edge", "--pass-fraction", "--min-levels", "--cv-limit"}) {
    EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
  }
  // indexOf gives -1 for a missing text. The loop has already found --cv-limit, so a missing "Exit
  // status" fails here too.
  EXPECT_LT(run.out.indexOf(QStringLiteral("--cv-limit")),
            run.out.indexOf(QStringLiteral("Exit status")));
}

}  // namespace
}  // namespace cli
