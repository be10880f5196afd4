// The printable report read back as a reader of the PDF sees it (poppler's pdftotext): every
// figure of the run, the header on every page with its page count, the text in an embedded
// Chinese face, and tables that run over pages under their heading again.
#include "workbench/report/report_pages.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "catalogue/models.h"
#include "core/bench_table.h"
#include "core/files/atomic_file.h"
#include "core/recording_message_boxes.h"
#include "workbench/controller/controller.h"
#include "workbench/results/result_tables.h"

namespace workbench {
namespace {

class ReportPagesTest : public ::testing::Test {
 protected:
  ReportPagesTest()
      : controller(core::PreferencesLocation{dir.filePath("Preference.ini"),
                                             dir.filePath("Preference.ini")},
                   boxes) {}
  ~ReportPagesTest() override { catalogue::ModelsStateInstance() = {}; }

  void Fit(const std::vector<assay::SampleInput>& wells) {
    const core::DataTable table =
        core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
    controller.TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
    controller.ChooseCurveItem(5);
    controller.SetWeighting(core::Weighting::InverseY2);
    controller.SetWells(wells);
    controller.SetQcNominals({{QStringLiteral("QMid"), 100}});
    controller.SetUnit(QStringLiteral("pg/mL"));
    ASSERT_FALSE(controller.Regress());
  }

  // The PDF's text, its blanks and line ends made single blanks; and its page count.
  QString Text(const QByteArray& pdf) {
    const QString path = dir.filePath("report.pdf");
    EXPECT_TRUE(core::WriteFileAtomically(path, pdf).Ok());
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput())
        .replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  }
  QString Fonts(const QByteArray& pdf) {
    const QString path = dir.filePath("report.pdf");
    EXPECT_TRUE(core::WriteFileAtomically(path, pdf).Ok());
    QProcess process;
    process.start(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
  }
  // Blanks between Chinese characters and digits are not always kept by the text extraction.
  static QString Squeezed(QString text) { return text.remove(u' '); }

  QTemporaryDir dir;
  core::testing::RecordingMessageBoxes boxes;
  Controller controller;
};

TEST_F(ReportPagesTest, ThePdfHoldsEveryFigureOfTheRunAndItsHeader) {
  Fit({{QStringLiteral("P01"), 0.52, 1},
       {QStringLiteral("P01"), 0.55, 1},
       {QStringLiteral("P03"), 0.09, 1},
       {QStringLiteral("P06"), 1.1, 2},
       {QStringLiteral("P06"), 0.25, 10},
       {QStringLiteral("QMid"), 1.4, 1}});
  const QString file = dir.filePath("run 7.kcalc");
  ASSERT_TRUE(core::WriteFileAtomically(file, "the work file's bytes").Ok());
  const ReportHeader header = HeaderFor(file, false);
  const QByteArray pdf = ReportPdf(SessionReport(controller.Assay(), header, controller.Digits()));
  ASSERT_TRUE(pdf.startsWith("%PDF-"));
  const QString text = Text(pdf);
  const QString squeezed = Squeezed(text);
  const assay::AssayResult& result = controller.Assay().Result();

  // The header.
  EXPECT_TRUE(text.contains(QStringLiteral("Kalvora Calc 0.2"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("run 7.kcalc")));
  EXPECT_TRUE(text.contains(QString::fromLatin1(
      QCryptographicHash::hash("the work file's bytes", QCryptographicHash::Sha256).toHex())));
  EXPECT_TRUE(text.contains(LoginName()));
  EXPECT_TRUE(text.contains(header.Printed.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
  EXPECT_TRUE(squeezed.contains(QStringLiteral("第1页/共")));
  // The curve, its fit and its uncertainty.
  EXPECT_TRUE(text.contains(QStringLiteral("Logistic曲线拟合 (四参数)")));
  EXPECT_TRUE(text.contains(QStringLiteral("方程: y = (A - D) / [1 + (x/C)^B] + D")));
  EXPECT_TRUE(text.contains(QStringLiteral("加权: 1/Y²")));
  EXPECT_TRUE(text.contains(QStringLiteral("r² = ")));
  // Written as the results window writes them.
  for (const std::vector<ShownCell>& row : ParameterTable(result, kDefaultDigits).Rows) {
    for (const ShownCell& cell : row)
      EXPECT_TRUE(text.contains(cell.Text)) << cell.Text.toStdString();
  }
  EXPECT_TRUE(text.contains(QStringLiteral("四参数与五参数比较: F = ")));
  // The standards and the verdict, the samples with their reported values and flags.
  EXPECT_TRUE(squeezed.contains(QStringLiteral("标准曲线:接受")));
  EXPECT_TRUE(text.contains(QStringLiteral("回算浓度 (pg/mL)")));
  EXPECT_TRUE(text.contains(QStringLiteral("X 值 (pg/mL)")));  // the picture's axis
  EXPECT_TRUE(text.contains(QStringLiteral("<7.8125")));
  EXPECT_TRUE(text.contains(QStringLiteral("低于LLOQ")));
  EXPECT_TRUE(text.contains(QStringLiteral("稀释系列")));
  EXPECT_TRUE(squeezed.contains(QStringLiteral("质控:")));
  EXPECT_TRUE(text.contains(QStringLiteral("QMid")));
  for (const char* line : {"分析人:", "复核人:", "日期:"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
  // Embedded, and the text read back is the text written.
  const QStringList fonts = Fonts(pdf).split(u'\n', Qt::SkipEmptyParts).mid(2);
  ASSERT_FALSE(fonts.isEmpty());
  EXPECT_TRUE(fonts[0].startsWith(QStringLiteral("WenQuanYiZenHei"))) << fonts[0].toStdString();
  for (const QString& font : fonts) {
    const QStringList columns = font.split(u' ', Qt::SkipEmptyParts);
    ASSERT_GE(columns.size(), 5);
    EXPECT_EQ(columns[columns.size() - 5], QStringLiteral("yes")) << font.toStdString();  // emb
  }
}

TEST_F(ReportPagesTest, ARejectedCurveSaysWhyAndEveryPageHasItsHeader) {
  std::vector<assay::SampleInput> wells;
  for (int i = 0; i < 90; ++i)
    wells.push_back({QStringLiteral("S%1").arg(i, 3, 10, QChar(u'0')), 0.1 + i * 0.03, 1});
  Fit(wells);
  assay::AssaySettings strict;
  strict.ReLimit = 0.5;
  strict.ReLimitEdge = 0.5;
  controller.SetLimits(strict);
  ReportHeader header = HeaderFor(QString(), true);
  const QByteArray pdf = ReportPdf(SessionReport(controller.Assay(), header, controller.Digits()));
  const QString squeezed = Squeezed(Text(pdf));

  EXPECT_TRUE(squeezed.contains(QStringLiteral("标准曲线:不接受"))) << squeezed.toStdString();
  EXPECT_TRUE(squeezed.contains(QStringLiteral("原因:")));
  EXPECT_TRUE(squeezed.contains(QStringLiteral("工作文件:未保存")));
  const qsizetype pages = squeezed.count(QRegularExpression(QStringLiteral("第\\d+页/共")));
  ASSERT_GE(pages, 3);
  for (int page = 1; page <= pages; ++page) {
    EXPECT_TRUE(squeezed.contains(QStringLiteral("第%1页/共%2页").arg(page).arg(pages))) << page;
  }
  // The samples' table went on over the pages, its heading row with it.
  EXPECT_GE(squeezed.count(QStringLiteral("样品孔数平均反应值")), 2);
  EXPECT_TRUE(squeezed.contains(QStringLiteral("S089")));
}

}  // namespace
}  // namespace workbench
