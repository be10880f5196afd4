// The curve and report views of the main window: the picture after a fit, the report command,
// and copying either view.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>

#include "core/fitted_state.h"
#include "core/plot/tcolor.h"
#include "core/report/report.h"
#include "core/report/report_font.h"
#include "main_form_fixture.h"
#include "ui/main/main_form.h"

namespace ui {
namespace {

class MainFormReportTest : public testing::MainFormFixture {
 protected:
  // A straight line through unsorted points, as a fit would leave it, shown in the curve view.
  void ShowFittedLine() {
    workbench::WorkState shown = form->Controller().Current();
    shown.Calc = {};
    shown.Calc.CurveCode = 0;
    const core::AppState fitted =
        core::testing::FittedState(0, {0.1, 0.02}, {}, {{4, 0.19}, {1, 0.12}, {3, 0.16}});
    shown.Calc.Params = fitted.Params;
    shown.Calc.DataX = fitted.DataX;
    shown.Calc.DataY = fitted.DataY;
    shown.Calc.PointCount = fitted.PointCount;
    shown.Calc.ViewMode = core::View::Curve;
    form->Controller().Apply(shown);
    form->UpdateView();
  }
};

TEST_F(MainFormReportTest, ReportCommandFillsTheMemoAndShowsIt) {
  ShowFittedLine();
  core::AppState copy = form->State();
  const QString expected = core::RegressionReport(copy);
  ASSERT_TRUE(form->Button8->isEnabled());
  QTest::mouseClick(form->Button8, Qt::LeftButton);

  EXPECT_EQ(form->State().ViewMode, core::View::Report);
  EXPECT_TRUE(form->Memo1->isVisible());
  EXPECT_FALSE(form->Button8->isEnabled());
  QString shown = form->Memo1->toPlainText();
  EXPECT_EQ(shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n")), expected);
  EXPECT_EQ(form->State().DataX, (core::TVector{0, 4, 1, 3}));  // the points stay as fitted
  EXPECT_EQ(QFontInfo(form->Memo1->font()).family(), QFontInfo(core::ReportFont()).family());
}

TEST_F(MainFormReportTest, CopyInTheReportViewCopiesTheWholeReport) {
  ShowFittedLine();
  QTest::mouseClick(form->Button8, Qt::LeftButton);
  form->Button4Click();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("直线回归\r\n\r\n=====")));
  EXPECT_TRUE(copied.endsWith(QStringLiteral("残差平方和  0.00010\r\n")));
  EXPECT_EQ(copied.count(QLatin1Char('\n')), copied.count(QStringLiteral("\r\n")));
}

TEST_F(MainFormReportTest, RegressDrawsTheCurveAndCopyPutsThePictureOnTheClipboard) {
  form->TableModel().Modify([](core::DataTable& table) {
    const char* rows[][2] = {{"1", "0.12"}, {"2", "0.14"}, {"3", "0.16"}, {"4", "0.18"}};
    for (int r = 0; r < 4; ++r) {
      table.SetCell(1, r + 1, QString::fromLatin1(rows[r][0]));
      table.SetCell(2, r + 1, QString::fromLatin1(rows[r][1]));
    }
  });
  form->Button1Click();
  ASSERT_EQ(form->State().ViewMode, core::View::Curve);
  EXPECT_TRUE(form->Image1->isVisible());
  const QImage picture = form->Image1->pixmap().toImage();
  ASSERT_EQ(picture.size(), form->Image1->size());
  // The picture fills the panel inside its border, without the border.
  EXPECT_EQ(picture.size(), QSize(429, 405));
  EXPECT_EQ(form->Image1->geometry(), form->Panel2->contentsRect());
  int pointPixels = 0;
  const QRgb point = core::ToQColor(form->State().Settings.PointColor).rgb();
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) pointPixels += picture.pixel(x, y) == point;
  }
  EXPECT_GT(pointPixels, 4 * 50);

  // The image's context menu: "复制图形(&C)" is the copy command.
  EXPECT_EQ(form->MenuImageCopy->text(), QStringLiteral("复制图形(&C)"));
  form->MenuImageCopy->trigger();
  const QImage copied = QGuiApplication::clipboard()->image();
  ASSERT_FALSE(copied.isNull());
  EXPECT_EQ(copied.size(), QSize(429, 405));
  EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
            picture.convertToFormat(QImage::Format_RGB32));
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace ui
