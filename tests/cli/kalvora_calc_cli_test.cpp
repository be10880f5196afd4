// The built program, run as a script would run it.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "catalogue/models.h"
#include "core/fit/regress_command.h"
#include "core/plot/tcolor.h"
#include "core/recording_message_boxes.h"
#include "core/report/report.h"
#include "core/settings/program_version.h"
#include "core/table/data_table.h"
#include "program_run.h"

namespace cli {
namespace {

using testing::InputEnd;
using testing::ProgramRun;
using testing::RunProgram;

// The first line is a heading that the program has to skip. The four points are the same as those
// put into the table by hand in the report test; change both together.
const QByteArray kLine = "x\ty\n1\t3.1\n2\t4.9\n3\t7.2\n4\t8.8\n";

// Eight standards whose response rises from 0.08 to 3.05 and levels off at both ends, which suits
// a 4PL fit.
const QByteArray kStandardCurve =
    "0.1\t0.08\n0.5\t0.2\n1\t0.35\n5\t1.1\n10\t1.6\n50\t2.5\n100\t2.8\n500\t3.05\n";

// The expected text comes from the application's own core, run in this process on the same points,
// and not from a stored copy. A change to the report's wording thus needs no change here.
TEST(KalvoraCalcCliTest, ReportIsTheWindowsReport) {
  // The model selection is shared within the process, so it is reset before the fit in case an
  // earlier test left another model behind.
  catalogue::ResetModels();
  core::DataTable table;
  const double rows[][2] = {{1, 3.1}, {2, 4.9}, {3, 7.2}, {4, 8.8}};
  for (int r = 0; r < 4; ++r) {
    // Cells are addressed by column and then row, both from 1: column 1 holds x, column 2 holds y.
    table.SetCell(1, r + 1, QString::number(rows[r][0]));
    table.SetCell(2, r + 1, QString::number(rows[r][1]));
  }
  core::AppState state;
  core::testing::RecordingMessageBoxes boxes;
  // The command has to run before the report is made, because the report is written from the
  // results it leaves in the state.
  core::RegressCommand(state, table, boxes);
  const QString windowReport = core::RegressionReport(state);

  const ProgramRun crlf = RunProgram({"--report", "--crlf"}, kLine);
  EXPECT_EQ(crlf.exitCode, 0) << crlf.err.toStdString();
  EXPECT_EQ(crlf.out, windowReport);
  // The dash names standard input explicitly, and without --crlf the same report must come with
  // plain line feeds.
  const ProgramRun lf = RunProgram({"--report", "-"}, kLine);
  EXPECT_EQ(lf.out, QString(windowReport).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// The report lists the points sorted; r² and the residual sum of squares of the JSON are summed
// over the points as fitted whether a report was written before them or not (in the sorted
// order these points give other last digits).
TEST(KalvoraCalcCliTest, TheJsonDoesNotDependOnTheReportBeforeIt) {
  const QByteArray unsorted =
      "7.3\t2.913\n0.9\t0.497\n5.1\t2.071\n3.3\t1.382\n9.7\t3.881\n1.7\t0.811\n"
      "6.1\t2.423\n2.9\t1.219\n8.3\t3.312\n4.4\t1.797\n0.3\t0.219\n5.7\t2.297\n";
  const ProgramRun json = RunProgram({"--json"}, unsorted);
  const ProgramRun both = RunProgram({"--report", "--json"}, unsorted);
  ASSERT_EQ(json.exitCode, 0) << json.err.toStdString();
  ASSERT_EQ(both.exitCode, 0) << both.err.toStdString();
  EXPECT_TRUE(json.out.contains(QStringLiteral("\"rSquared\": 0.9995554247558499,")));
  EXPECT_TRUE(both.out.endsWith(json.out)) << both.out.toStdString();
}

const QByteArray kExactLine = "0\t1\n1\t3\n2\t5\n";  // y = 1 + 2x

TEST(KalvoraCalcCliTest, ConversionsAreWrittenAsTheListCopiesThem) {
  // 1 + 2 * 1e308 overflows: the list shows dashes for it.
  const ProgramRun run = RunProgram({"--x-from-y", "5", "--y-from-x", "10", "1e308"}, kExactLine);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  // Each line repeats the value as it was typed, then a tab and the result: x = (5 - 1) / 2 = 2
  // and y = 1 + 2 * 10 = 21. One value that cannot be converted does not change the status.
  EXPECT_EQ(run.out, QStringLiteral("5\t2\n10\t21\n1e308\t------\n"));
}

TEST(KalvoraCalcCliTest, AValueListEndsBeforeTheFileName) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("plate.tsv"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(kExactLine);
  // Closing writes the buffered rows to disk; the program is another process and would otherwise
  // find an empty file.
  file.close();
  // Standard input holds other data and stays open: the file must be the one read.
  const ProgramRun run = RunProgram({"--x-from-y", "5", "7", path}, kLine, InputEnd::LeftOpen);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  // The line through the file's points gives (5 - 1) / 2 = 2 and (7 - 1) / 2 = 3, which the data
  // on standard input would not give exactly.
  EXPECT_EQ(run.out, QStringLiteral("5\t2\n7\t3\n"));
  // Here the double dash ends the list, with the same outcome as the file name ending it by
  // itself.
  const ProgramRun afterDoubleDash = RunProgram({"--y-from-x", "1", "--", path}, {});
  EXPECT_EQ(afterDoubleDash.out, QStringLiteral("1\t3\n"));
}

TEST(KalvoraCalcCliTest, AFivePlFitFromAnotherStartIsReportedAsSuch) {
  // Eight dilutions of a noisy 5PL standard curve whose fit from its own estimate overflows; the
  // mirror of the 4PL solution reaches the lowest sum of squares.
  const QByteArray standards =
      "918.5\t2.239\n459.2\t2.091\n229.6\t2.095\n114.8\t1.965\n57.4\t1.921\n28.7\t1.189\n"
      "14.35\t0.506\n7.175\t0.2973\n";
  const ProgramRun run = RunProgram({"--curve", "5pl", "--report", "--json"}, standards);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const qsizetype jsonStart = run.out.indexOf(QStringLiteral("{\n"));
  ASSERT_GT(jsonStart, 0) << run.out.toStdString();
  // The note stands right after r².
  EXPECT_TRUE(run.out.left(jsonStart).contains(QRegularExpression(
      QStringLiteral("\nr\\^2  = +[0-9.]+\n注: 以四参数Logistic拟合结果的镜像为初值 \\(A与D互换, "
                     "B变号, n = 1\\)\n"))))
      << run.out.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(run.out.mid(jsonStart).toUtf8()).object();
  EXPECT_EQ(json["start"].toString(), QStringLiteral("fourPlMirror"));
  EXPECT_TRUE(json["fourPlStart"].toBool());
  EXPECT_TRUE(json["converged"].toBool());
  EXPECT_EQ(json["parameters"].toArray().size(), 5);

  const ProgramRun fourPl = RunProgram({"--curve", "4pl", "--report", "--json"}, standards);
  ASSERT_EQ(fourPl.exitCode, 0) << fourPl.err.toStdString();
  EXPECT_FALSE(fourPl.out.contains(QStringLiteral("注:")));
  EXPECT_TRUE(
      fourPl.out.contains(QStringLiteral("\"start\": \"estimate\",\n  \"fourPlStart\": false")));
  const QJsonObject fourPlJson =
      QJsonDocument::fromJson(fourPl.out.mid(fourPl.out.indexOf(QStringLiteral("{\n"))).toUtf8())
          .object();
  EXPECT_LT(json["residualSumOfSquares"].toDouble(), fourPlJson["residualSumOfSquares"].toDouble());
}

// A 5PL whose every start runs off to an ever larger or smaller asymmetry has no finite
// least-squares curve: the message says so beneath the fault's, with the 4PL's r², and the run
// ends as for the fault.
TEST(KalvoraCalcCliTest, AFivePlWithoutAFiniteSolutionSaysSoAndEndsAsForTheFault) {
  const QByteArray standards =
      "464\t1.818\n232\t1.899\n116\t1.833\n58\t1.927\n29\t2.004\n14.5\t1.551\n7.25\t0.865\n"
      "3.62\t0.432\n";
  const ProgramRun fourPl = RunProgram({"--curve", "4pl", "--json"}, standards);
  ASSERT_EQ(fourPl.exitCode, 0) << fourPl.err.toStdString();
  const double r2 = QJsonDocument::fromJson(fourPl.out.toUtf8()).object()["rSquared"].toDouble();

  const ProgramRun run = RunProgram({"--curve", "5pl", "--json"}, standards);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
  EXPECT_EQ(run.err,
            core::ArithmeticFaultText() +
                QStringLiteral("\n五参数Logistic拟合没有有限的最优解；四参数Logistic拟合 r² = ") +
                QString::number(r2, 'f', 5) + u'\n');
}

// A 4PL fit driven to a negative midpoint, where the curve has no derivatives by its parameters:
// not converged, and the JSON has no standard errors to give.
TEST(KalvoraCalcCliTest, AFitThatEndsWithoutDerivativesGivesJsonWithoutStandardErrors) {
  const QByteArray standards =
      "76.7\t3.516\n15.34\t3.3197\n3.068\t3.5286\n0.6136\t3.3788\n0.12272\t3.2811\n"
      "0.024544\t2.6819\n0.0049088\t0.6939\n";
  const ProgramRun run = RunProgram({"--curve", "4pl", "--json"}, standards);
  ASSERT_EQ(run.exitCode, 3) << run.err.toStdString();
  const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
  EXPECT_FALSE(json["converged"].toBool());
  ASSERT_LT(json["parameters"].toArray()[2].toDouble(), 0) << run.out.toStdString();
  const QJsonArray errors = json["standardErrors"].toArray();
  ASSERT_EQ(errors.size(), 4);
  for (const QJsonValue& error : errors) EXPECT_TRUE(error.isNull());
  EXPECT_FALSE(json["acceptance"].toObject()["accepted"].toBool());
}

// The input is read line by line and only as far as needed: neither an endless stream of rows nor
// one endless line is read to its end (the input below never ends), and memory stays bounded.
TEST(KalvoraCalcCliTest, InputBeyondTheTableOrAnAbsurdLineStopsTheReading) {
  const QByteArray manyRows = QByteArray("x\ty\n") + QByteArray(10 * 1024 * 1024, '\n');
  // The input stays open, so a program waiting for its end would never get to exit; the status
  // itself shows that it stopped early.
  const ProgramRun rows = RunProgram({}, manyRows, InputEnd::LeftOpen);
  EXPECT_EQ(rows.exitCode, 1);
  EXPECT_TRUE(rows.err.contains(QStringLiteral("line 129: the table holds at most 127 rows")))
      << rows.err.toStdString();

  const QByteArray endlessLine = QByteArray("1\t2\n3\t4\n") + QByteArray(1024 * 1024, '\t');
  const ProgramRun line = RunProgram({}, endlessLine, InputEnd::LeftOpen);
  EXPECT_EQ(line.exitCode, 1);
  EXPECT_TRUE(line.err.contains(QStringLiteral("line 3 is longer than 65536 bytes")))
      << line.err.toStdString();
}

TEST(KalvoraCalcCliTest, VersionIsTheProgramsVersion) {
  const ProgramRun run = RunProgram({"--version"}, {});
  EXPECT_EQ(run.exitCode, 0);
  // The whole output is this one line, so a script can read the version without searching for it.
  EXPECT_EQ(run.out, QStringLiteral("kalvora-calc-cli ") + core::ProgramVersion() + u'\n');
}

TEST(KalvoraCalcCliTest, JsonHoldsTheFitAndItsConversions) {
  const ProgramRun run =
      RunProgram({"--curve", "4pl", "--json", "--x-from-y", "1.1"}, kStandardCurve);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out.toStdString();
  // The item is the position in the list of curves, the code is the number of the model in the
  // catalogue; the two are separate numberings.
  EXPECT_EQ(json["curveItem"].toInt(), 5);
  EXPECT_EQ(json["curveCode"].toInt(), 13);
  EXPECT_EQ(json["result"].toInt(), 0);
  EXPECT_EQ(json["pointCount"].toInt(), 8);
  EXPECT_EQ(json["parameters"].toArray().size(), 4);
  EXPECT_GT(json["rSquared"].toDouble(), 0.99);
  EXPECT_GE(json["residualSumOfSquares"].toDouble(), 0.0);
  // toBool gives false for a missing field as well, so its presence is checked first.
  ASSERT_TRUE(json.contains("fourPlStart"));
  EXPECT_FALSE(json["fourPlStart"].toBool());
  const QJsonArray xFromY = json["xFromY"].toArray();
  ASSERT_EQ(xFromY.size(), 1);
  // The result is stored as text, as the list shows it, hence the detour through a string. The
  // standard at x = 5 has the response 1.1, but the fitted curve need not pass through that point,
  // so 1 either way is allowed.
  EXPECT_NEAR(xFromY[0].toObject()["result"].toString().toDouble(), 5.0, 1.0);
}

TEST(KalvoraCalcCliTest, PlotIsThePictureOfTheCurve) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("curve.png"));
  const ProgramRun run = RunProgram({"--curve", "4pl", "--plot", path}, kStandardCurve);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QImage picture(path);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(429, 405));
  // The colour comes from the default preferences, so a new default needs no change here.
  const QRgb curveColour = core::ToQColor(core::Preferences{}.CurveColor).rgb();
  int curvePixels = 0;
  for (int y = 0; y < picture.height(); ++y) {
    // Only pixels of exactly the curve's colour count; each comparison adds 1 or 0. More than 200
    // of them in a picture 429 wide means a line was really drawn, which the size alone would not
    // show.
    for (int x = 0; x < picture.width(); ++x) curvePixels += picture.pixel(x, y) == curveColour;
  }
  EXPECT_GT(curvePixels, 200);
}

TEST(KalvoraCalcCliTest, FailuresEndWithTheWindowsMessagesAndTheirStatus) {
  // One row more than the table of 127 holds, otherwise valid data, so only the row limit can stop
  // it.
  QByteArray tooLong;
  for (int i = 1; i <= 128; ++i)
    tooLong += QByteArray::number(i) + "\t" + QByteArray::number(i) + "\n";
  // The status tells a script what kind of failure it was: 1 for data or a calculation that
  // failed, 2 for a wrong command line, 3 for a fit that did not converge. Cells are named by
  // column and row, so X2 is the x of the second row. Wrong usage is tried with good data, which
  // leaves the options as the only cause.
  const struct {
    const char* what;
    QStringList arguments;
    QByteArray input;
    int exitCode;
    QString message;
  } cases[] = {
      {"one pair", {}, "1\t2\n", 1, QStringLiteral("必须有两对以上数据才能进行回归计算.")},
      {"bad cell",
       {},
       "1\t2\nabc\t3\n",
       1,
       QStringLiteral("错误: 您输入的不是有效的数字格式 (X2)")},
      {"transform",
       {"--x-transform", "log10"},
       "1\t2\n0\t3\n",
       1,
       QStringLiteral("错误: 不能进行函数转换 (X2)")},
      {"no zero dose",
       {"--curve", "logit-log"},
       "1\t2\n2\t1\n",
       1,
       QStringLiteral("必须有一个或几个X值为0的点, 该点的Y值为最大, 才能进行Logit-ln直线回归")},
      {"fault",
       {"--curve", "logit-log"},
       "0\t2\n1\t3\n2\t1\n",
       1,
       QStringLiteral("回归计算时出现运算错误, 可能您的数据不适合此回归模型. ")},
      {"not converged",
       {"--curve", "hill"},
       "1\t0.98\n2\t1.0\n3\t1.05\n",
       3,
       QStringLiteral("程序计算时没有敛到预定的范围")},
      {"128 rows", {}, tooLong, 1, QStringLiteral("at most 127 rows")},
      {"usage", {"--curve", "parabola"}, kLine, 2, QStringLiteral("Usage: kalvora-calc-cli")},
      {"background", {"--background", "abc"}, kLine, 2, QStringLiteral("--background: 'abc'")},
      {"margin", {"--upper-margin", "nan"}, kLine, 2, QStringLiteral("--upper-margin: 'nan'")},
      {"huge margin",
       {"--lower-margin", "1e308"},
       kLine,
       2,
       QStringLiteral("--lower-margin: '1e308'")},
      {"spline report",
       {"--curve", "spline", "--report"},
       kLine,
       2,
       QStringLiteral("the report is not available for the cubic spline")},
  };
  for (const auto& c : cases) {
    const ProgramRun run = RunProgram(c.arguments, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    // Only a part of the text is looked for, as the usage errors may print more around it.
    EXPECT_TRUE(run.err.contains(c.message)) << c.what << ": " << run.err.toStdString();
  }
}

TEST(KalvoraCalcCliTest, ExcludedRowsAreLeftOut) {
  const QByteArray withOutlier = "0\t1\n1\t3\n2\t50\n3\t7\n";
  // Rows count from 1, so row 3 is the outlier at x = 2. The other three lie on y = 1 + 2x, which
  // gives exactly 5 there; with the outlier included the result would be far off.
  const ProgramRun run = RunProgram({"--exclude", "3", "--y-from-x", "2"}, withOutlier);
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QStringLiteral("2\t5\n"));
}

TEST(KalvoraCalcCliTest, HelpDocumentsTheOptions) {
  const ProgramRun run = RunProgram({"--help"}, {});
  EXPECT_EQ(run.exitCode, 0);
  // The double dash is looked for with its line break and indent, since the bare two characters
  // occur in every long option. The last text belongs to the rule about where a value list ends.
  for (const char* option :
       {"--curve", "--general", "--no-constant", "--x-transform", "--background", "--exclude",
        "--report", "--crlf", "--x-from-y", "--y-from-x", "--json", "--plot", "--upper-margin",
        "--version", "\n  --   ", "the first word that is not a"}) {
    EXPECT_TRUE(run.out.contains(QLatin1String(option))) << option;
  }
}

}  // namespace
}  // namespace cli
