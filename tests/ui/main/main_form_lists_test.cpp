// The Regress command and the two list views of the main window, driven through the widgets: a
// standard curve typed into the grid, responses typed into the X-from-Y list, paste, copy and
// clear of the lists.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "catalogue/models.h"
#include "core/recording_message_boxes.h"
#include "core/table/number_text.h"
#include "ui/main/main_form.h"

namespace ui {
namespace {

// The standard curve of the tests: four-parameter logistic from 2.8 down to 0.05, midpoint 150.
double StandardResponse(double x) { return 0.05 + 2.75 / (1 + std::pow(x / 150, 1.2)); }
double StandardConcentration(double y) {
  return 150 * std::pow((2.8 - 0.05) / (y - 0.05) - 1, 1 / 1.2);
}

class MainFormListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    catalogue::ResetModels();
    form = std::make_unique<TMainForm>(core::PreferencesLocation{SettingsFile(), SettingsFile()});
    form->SetMessageBoxes(&boxes);
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override { catalogue::ResetModels(); }

  QString SettingsFile() const { return m_dir.filePath(QStringLiteral("Preference.ini")); }

  // Types text into whatever has the focus, as the keyboard would.
  static void Type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
  }

  // Types a cell of the grid and closes it with Enter.
  void TypeCell(int column, int row, const QString& text) {
    form->StringGrid1->setFocus();
    form->StringGrid1->SetCurrentCell(column, row);
    Type(text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }

  void TypeStandardCurve() {
    const double xs[] = {1, 3, 10, 30, 100, 300, 1000, 3000};
    for (int k = 0; k < 8; ++k) {
      TypeCell(1, k + 1, QString::number(xs[k]));
      TypeCell(2, k + 1, QString::number(StandardResponse(xs[k]), 'g', 6));
    }
  }

  std::vector<std::pair<QString, QString>> ListRows() const {
    std::vector<std::pair<QString, QString>> rows;
    for (int i = 0; i < form->ListView1->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = form->ListView1->topLevelItem(i);
      rows.emplace_back(item->text(0), item->text(1));
    }
    return rows;
  }

  QTemporaryDir m_dir;
  core::testing::RecordingMessageBoxes boxes;
  std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormListsTest, StandardCurveFromTheGridToConcentrations) {
  TypeStandardCurve();
  ASSERT_EQ(core::LastUsedRow(form->Table()), 8);
  form->ComboBox1->setCurrentIndex(5);  // "Logistic曲线拟合 (四参数)"
  ASSERT_EQ(form->State().CurveCode, 13);
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(form->State().ViewMode, core::View::Curve);
  EXPECT_TRUE(form->Image1->isVisible());

  QTest::mouseClick(form->Button2, Qt::LeftButton);
  ASSERT_EQ(form->State().ViewMode, core::View::XFromY);
  EXPECT_EQ(QApplication::focusWidget(), form->Edit1);
  Type(QStringLiteral("1.5 abc  0.3"));
  QTest::keyClick(form->Edit1, Qt::Key_Return);
  EXPECT_TRUE(form->Edit1->text().isEmpty());
  auto rows = ListRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].first.toStdString(), "1.5");
  EXPECT_NEAR(core::ParseNumber(rows[0].second).value_or(0), StandardConcentration(1.5),
              0.005 * StandardConcentration(1.5));
  EXPECT_EQ(rows[1].second.toStdString(), "------");
  EXPECT_NEAR(core::ParseNumber(rows[2].second).value_or(0), StandardConcentration(0.3),
              0.005 * StandardConcentration(0.3));
  EXPECT_EQ(form->State().XFromYInputs, (QStringList{"1.5", "abc", "0.3"}));

  // Back to the curve and into the list again: the stored entries are computed anew.
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  EXPECT_EQ(form->State().ViewMode, core::View::Curve);
  QTest::mouseClick(form->Button2, Qt::LeftButton);
  EXPECT_EQ(ListRows(), rows);

  form->Button4Click();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Y值\tX值\r\n1.5\t") +
                                                      rows[0].second +
                                                      QStringLiteral("\r\nabc\t------\r\n0.3\t") +
                                                      rows[2].second + QStringLiteral("\r\n"));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainFormListsTest, RegressOnAnEmptyTableChangesNothing) {
  const QString caption = form->Button1->text();
  QTest::mouseClick(form->Button1, Qt::LeftButton);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text.toStdString(), "必须有两对以上数据才能进行回归计算.");
  EXPECT_EQ(form->State().ViewMode, core::View::Table);
  EXPECT_EQ(form->Button1->text(), caption);
  EXPECT_TRUE(form->StringGrid1->isVisible());
  EXPECT_FALSE(form->Image1->isVisible());
  EXPECT_FALSE(form->Button2->isVisible());
}

TEST_F(MainFormListsTest, PasteComputesEveryTokenAndClearEmptiesOnlyThatList) {
  form->TableModel().Modify([](core::DataTable& table) {
    for (int r = 1; r <= 3; ++r) {
      table.SetCell(1, r, QString::number(r * 5));
      table.SetCell(2, r, QString::number(0.1 + 0.02 * r * 5));
    }
  });
  QTest::mouseClick(form->Button1, Qt::LeftButton);  // the line 0.1 + 0.02 x
  ASSERT_EQ(form->State().ViewMode, core::View::Curve);
  QTest::mouseClick(form->Button2, Qt::LeftButton);
  form->PasteClipboard(QStringLiteral("0.2"));
  QTest::mouseClick(form->Button3, Qt::LeftButton);
  form->PasteClipboard(QStringLiteral("5 10\r\nx\r\n"));
  auto rows = ListRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].second.toStdString(), "0.2");
  EXPECT_EQ(rows[1].second.toStdString(), "0.3");
  EXPECT_EQ(rows[2].second.toStdString(), "------");
  EXPECT_TRUE(form->Edit1->text().isEmpty());

  QTest::mouseClick(form->Button9, Qt::LeftButton);
  EXPECT_EQ(form->ListView1->topLevelItemCount(), 0);
  EXPECT_TRUE(form->State().YFromXInputs.isEmpty());
  QTest::mouseClick(form->Button2, Qt::LeftButton);
  rows = ListRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].second.toStdString(), "5");
}

TEST_F(MainFormListsTest, FitsThatCannotBeBuiltStayInTheTable) {
  struct FailingFit {
    int item;
    const char* x[3];
    const char* message;
  };
  const FailingFit fits[] = {
      {9, {"2", "2", "2"}, "回归计算时出现运算错误, 可能您的数据不适合此回归模型. "},  // one knot
      {3, {"1", "2", "3"}, "必须有一个或几个X值为0的点, 该点的Y值为最大, 才能进行Logit-ln直线回归"},
  };
  for (const FailingFit& fit : fits) {
    boxes.shown.clear();
    form->TableModel().Modify([&fit](core::DataTable& table) {
      for (int r = 1; r <= 3; ++r) {
        table.SetCell(1, r, QString::fromLatin1(fit.x[r - 1]));
        table.SetCell(2, r, QString::number(r));
      }
    });
    form->ComboBox1->setCurrentIndex(fit.item);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u) << fit.item;
    EXPECT_EQ(boxes.shown[0].text.toStdString(), fit.message);
    EXPECT_EQ(form->State().ViewMode, core::View::Table);
    EXPECT_TRUE(form->StringGrid1->isVisible());
    EXPECT_TRUE(form->ComboBox1->isEnabled());
  }
}

}  // namespace
}  // namespace ui
