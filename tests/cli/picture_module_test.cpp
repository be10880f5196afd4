// The picture of --plot and the report of --pdf come from a module loaded only for them: the
// program paints the window's own picture and report through it, and a run that paints neither
// (work files read and written included) loads neither Qt Gui nor libzip.
#include "cli/picture_module.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>

#include "catalogue/models.h"
#include "core/bench_table.h"
#include "core/files/atomic_file.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/plot/plot_painter.h"
#include "core/recording_message_boxes.h"
#include "core/table/data_table.h"
#include "workbench/report/report_pages.h"
#include "workbench/work_file/work_document.h"

namespace cli {
namespace {

const double kStandardCurvePoints[][2] = {{0.1, 0.08}, {0.5, 0.2}, {1, 0.35},  {5, 1.1},
                                          {10, 1.6},   {50, 2.5},  {100, 2.8}, {500, 3.05}};

QByteArray StandardCurveText() {
  QByteArray text;
  for (const auto& row : kStandardCurvePoints)
    text += QByteArray::number(row[0]) + '\t' + QByteArray::number(row[1]) + '\n';
  return text;
}

// The file names of the libraries the dynamic loader maps for a run of the program, from its
// LD_DEBUG=files report on standard error.
QStringList LibrariesOfRun(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KC_CLI_PROGRAM), arguments);
  process.write(StandardCurveText());
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000));
  EXPECT_EQ(process.exitCode(), 0);
  QStringList libraries;
  for (const QByteArray& line : process.readAllStandardError().split('\n')) {
    const qsizetype file = line.indexOf("file=");
    if (file < 0 || !line.contains("generating link map")) continue;
    const QByteArray name = line.mid(file + 5).split(' ').first();
    libraries << QString::fromUtf8(name.mid(name.lastIndexOf('/') + 1));
  }
  return libraries;
}

bool Loads(const QStringList& libraries, const char* prefix) {
  return std::any_of(libraries.begin(), libraries.end(), [prefix](const QString& library) {
    return library.startsWith(QLatin1String(prefix));
  });
}

TEST(PictureModuleTest, OnlyARunThatDrawsLoadsQtGui) {
  QTemporaryDir dir;
  const QString session = dir.filePath(QStringLiteral("run.kcalc"));
  const QStringList plainRuns[] = {{"--curve", "4pl", "--json"},
                                   {"--curve", "4pl", "--json", "--save-session", session},
                                   {"--session", session, "--json"}};
  for (const QStringList& arguments : plainRuns) {
    const QStringList plain = LibrariesOfRun(arguments);
    const std::string shown =
        (arguments.join(u' ') + QStringLiteral(": ") + plain.join(u' ')).toStdString();
    ASSERT_TRUE(Loads(plain, "libQt6Core")) << shown;
    EXPECT_FALSE(Loads(plain, "libQt6Gui")) << shown;
    EXPECT_FALSE(Loads(plain, "kalvora-calc-picture")) << shown;
    EXPECT_FALSE(Loads(plain, "libzip")) << shown;
  }

  const QString pdf = dir.filePath(QStringLiteral("run.pdf"));
  const QStringList drawingRuns[] = {
      {"--curve", "4pl", "--plot", dir.filePath(QStringLiteral("curve.png"))},
      {"--session", session, "--pdf", pdf}};
  for (const QStringList& arguments : drawingRuns) {
    const QStringList drawing = LibrariesOfRun(arguments);
    const std::string shown =
        (arguments.join(u' ') + QStringLiteral(": ") + drawing.join(u' ')).toStdString();
    EXPECT_TRUE(Loads(drawing, "kalvora-calc-picture.so")) << shown;
    EXPECT_TRUE(Loads(drawing, "libQt6Gui")) << shown;
  }
  QFile report(pdf);
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  EXPECT_TRUE(report.read(5) == "%PDF-");
}

// The module paints with its own copy of the drawing code: its picture is the one the window
// paints for the same fit, pixel for pixel.
TEST(PictureModuleTest, ThePictureIsTheWindowsPicture) {
  core::DataTable table;
  for (int r = 0; r < static_cast<int>(std::size(kStandardCurvePoints)); ++r) {
    table.SetCell(1, r + 1, QString::number(kStandardCurvePoints[r][0]));
    table.SetCell(2, r + 1, QString::number(kStandardCurvePoints[r][1]));
  }
  core::AppState state;
  state.Inputs.CurveItem = 5;  // 4PL
  state.CurveCode = core::CurveItems()[5].curveCode;
  state.Estimates = {0.05, 0.05, false};
  core::testing::RecordingMessageBoxes boxes;
  QImage windowPicture;
  core::RegressCommand(state, table, boxes, [&] { windowPicture = core::DrawCurve(state); });
  ASSERT_FALSE(windowPicture.isNull());

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("curve.png"));
  QProcess process;
  process.start(QStringLiteral(KC_CLI_PROGRAM), {"--curve", "4pl", "--plot", path});
  process.write(StandardCurveText());
  process.closeWriteChannel();
  ASSERT_TRUE(process.waitForFinished(60000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QImage programPicture(path);
  ASSERT_EQ(programPicture.size(), windowPicture.size());
  EXPECT_EQ(programPicture.convertToFormat(QImage::Format_ARGB32),
            windowPicture.convertToFormat(QImage::Format_ARGB32));
}

// What a reader of the PDF sees (poppler's pdftotext and pdffonts), the time it was printed left
// out: it is the only thing two reports of the same run may differ in.
QString ReportReadBack(const QString& pdf) {
  QProcess text;
  text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  EXPECT_TRUE(text.waitForFinished(30000));
  QProcess fonts;
  fonts.start(QStringLiteral("pdffonts"), {pdf});
  EXPECT_TRUE(fonts.waitForFinished(30000));
  // pdffonts names each embedded subset with a random tag (ABCDEF+WenQuanYiZenHei).
  return QString::fromUtf8(text.readAllStandardOutput())
             .replace(QRegularExpression(QStringLiteral("打印时间: .* 操作人:")),
                      QStringLiteral("打印时间: - 操作人:")) +
         QString::fromUtf8(fonts.readAllStandardOutput())
             .replace(QRegularExpression(QStringLiteral("[A-Z]{6}\\+")), QString());
}

// The module paints the report with its own copy of the painting code: the report of --pdf is
// the one the results window exports for the same work file, page for page.
TEST(PictureModuleTest, TheReportIsTheWindowsReport) {
  QTemporaryDir dir;
  core::testing::RecordingMessageBoxes boxes;
  workbench::Controller controller(
      core::PreferencesLocation{dir.filePath("Preference.ini"), dir.filePath("Preference.ini")},
      boxes);
  workbench::WorkDocument document(controller);
  const core::DataTable table =
      core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
  controller.TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
  controller.ChooseCurveItem(5);  // 4PL
  controller.SetWeighting(core::Weighting::InverseY2);
  controller.SetWells({{QStringLiteral("P01"), 0.52, 1},
                       {QStringLiteral("P06"), 1.1, 2},
                       {QStringLiteral("QMid"), 1.4, 1}});
  controller.SetQcNominals({{QStringLiteral("QMid"), 100}});
  controller.SetUnit(QStringLiteral("pg/mL"));
  ASSERT_FALSE(controller.Regress());
  const QString session = dir.filePath(QStringLiteral("window.kcalc"));
  ASSERT_TRUE(document.SaveAs(session));
  const QString windowPdf = dir.filePath(QStringLiteral("window.pdf"));
  const workbench::ReportInput report = workbench::SessionReport(
      controller.Assay(), workbench::HeaderFor(session, false), controller.Digits());
  ASSERT_TRUE(core::WriteFileAtomically(windowPdf, workbench::ReportPdf(report)).Ok());
  catalogue::ModelsStateInstance() = {};

  const QString programPdf = dir.filePath(QStringLiteral("program.pdf"));
  QProcess process;
  process.start(QStringLiteral(KC_CLI_PROGRAM), {"--session", session, "--pdf", programPdf});
  ASSERT_TRUE(process.waitForFinished(60000));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QString window = ReportReadBack(windowPdf);
  ASSERT_TRUE(window.contains(QStringLiteral("QMid"))) << window.toStdString();
  ASSERT_TRUE(window.contains(QStringLiteral("打印时间: - 操作人:"))) << window.toStdString();
  EXPECT_EQ(ReportReadBack(programPdf).toStdString(), window.toStdString());
}

}  // namespace
}  // namespace cli
