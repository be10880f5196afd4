// The five views through the real window, reached by its own commands: what is visible, enabled
// and captioned in each; the report button of the spline; the ten items of the model box with
// the option boxes each shows.
#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "ui/main/main_form.h"
#include "ui/main/main_form_fixture.h"

namespace ui {
namespace {

// What the user sees of the controls that change with the view.
struct Shown {
  bool grid, image, memo, lists;
  bool inputs;  // the model box, the transforms, the check boxes and edits of the left panel
  bool button2, button2Enabled, button3Enabled;
  bool button8, button8Enabled;
  bool button9, button10Enabled, button7Default;
  const char* button1;
  const char* label4;  // the list views' prompt and column captions
  const char* column0;
  const char* column1;
};

class MainFormViewsTest : public testing::MainFormFixture {
 protected:
  // Three points in the table, fitted with the curve of `item`: the window shows the curve.
  void FitThreePoints(int item) {
    form->TableModel().Modify([](core::DataTable& table) {
      for (int row = 1; row <= 3; ++row) {
        table.SetCell(core::DataTable::kXColumn, row, QString::number(row));
        table.SetCell(core::DataTable::kYColumn, row, QString::number(row * row + 1));
      }
    });
    form->ComboBox1->setCurrentIndex(item);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
    ASSERT_TRUE(form->Image1->isVisible());
  }

  void ExpectShown(const Shown& e, const char* view) {
    TMainForm& f = *form;
    EXPECT_EQ(f.StringGrid1->isVisible(), e.grid) << view;
    EXPECT_EQ(f.Image1->isVisible(), e.image) << view;
    EXPECT_EQ(f.Memo1->isVisible(), e.memo) << view;
    for (QWidget* list : {static_cast<QWidget*>(f.Label4), static_cast<QWidget*>(f.Edit1),
                          static_cast<QWidget*>(f.Button7), static_cast<QWidget*>(f.ListView1)}) {
      EXPECT_EQ(list->isVisible(), e.lists) << view << " " << list->objectName().toStdString();
    }
    for (QWidget* input : {static_cast<QWidget*>(f.ComboBox1), static_cast<QWidget*>(f.ComboBox2),
                           static_cast<QWidget*>(f.ComboBox3), static_cast<QWidget*>(f.CheckBox1),
                           static_cast<QWidget*>(f.CheckBox2), static_cast<QWidget*>(f.CheckBox3),
                           static_cast<QWidget*>(f.Edit2), static_cast<QWidget*>(f.Edit3),
                           static_cast<QWidget*>(f.Edit4)}) {
      EXPECT_EQ(input->isEnabled(), e.inputs) << view << " " << input->objectName().toStdString();
    }
    EXPECT_EQ(f.Button2->isVisible(), e.button2) << view;
    EXPECT_EQ(f.Button3->isVisible(), e.button2) << view;
    EXPECT_EQ(f.Button2->isEnabled(), e.button2Enabled) << view;
    EXPECT_EQ(f.Button3->isEnabled(), e.button3Enabled) << view;
    EXPECT_EQ(f.Button8->isVisible(), e.button8) << view;
    EXPECT_EQ(f.Button8->isEnabled(), e.button8Enabled) << view;
    EXPECT_EQ(f.Button9->isVisible(), e.button9) << view;
    EXPECT_EQ(f.Button10->isEnabled(), e.button10Enabled) << view;
    EXPECT_EQ(f.Button7->isDefault(), e.button7Default) << view;
    EXPECT_EQ(f.Button1->text().toStdString(), e.button1) << view;
    if (!e.lists) return;
    EXPECT_EQ(f.Label4->text().toStdString(), e.label4) << view;
    EXPECT_EQ(f.ListView1->headerItem()->text(0).toStdString(), e.column0) << view;
    EXPECT_EQ(f.ListView1->headerItem()->text(1).toStdString(), e.column1) << view;
    EXPECT_TRUE(f.Edit1->hasFocus()) << view;
  }
};

TEST_F(MainFormViewsTest, EachViewShowsItsControls) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ExpectShown({true, false, false, false, true, false, true, true, false, true, true, true, false,
               "回归/拟合(&R)", "", "", ""},
              "table");
  FitThreePoints(1);  // the quadratic
  ExpectShown({false, true, false, false, false, true, true, true, true, true, false, false, false,
               "数据输入(&R)", "", "", ""},
              "curve");
  form->Button2->click();
  ExpectShown({false, false, false, true, false, true, false, true, true, true, true, true, true,
               "曲线(&R)", "Y值  ", "Y值", "X值"},
              "X from Y");
  form->Button3->click();
  ExpectShown({false, false, false, true, false, true, true, false, true, true, true, true, true,
               "曲线(&R)", "X值  ", "X值", "Y值"},
              "Y from X");
  form->Button8->click();
  ExpectShown({false, false, true, false, false, true, true, true, true, false, false, false, false,
               "曲线(&R)", "", "", ""},
              "report");
  form->Button1->click();
  ExpectShown({false, true, false, false, false, true, true, true, true, true, false, false, false,
               "数据输入(&R)", "", "", ""},
              "curve again");
  form->Button1->click();
  EXPECT_TRUE(form->StringGrid1->isVisible());
  EXPECT_TRUE(form->ComboBox1->isEnabled());
}

// The spline has no report: its button stays in view but cannot be pressed; the line has one.
TEST_F(MainFormViewsTest, TheSplineOffersNoReport) {
  for (const auto& [item, report] : {std::pair{9, false}, std::pair{0, true}}) {
    FitThreePoints(item);
    for (QPushButton* view : {form->Button2, form->Button3, form->Button1}) {
      EXPECT_TRUE(form->Button8->isVisible()) << item;
      EXPECT_EQ(form->Button8->isEnabled(), report) << item;
      view->click();  // on through the lists back to the curve
    }
    form->Button1->click();  // back to the table
    ASSERT_TRUE(form->StringGrid1->isVisible());
  }
}

TEST_F(MainFormViewsTest, TheModelBoxOffersTenCurvesEachWithItsOptions) {
  const struct {
    const char* caption;
    int code;
    bool generalForm, constantTerm;
  } expected[] = {
      {"直线回归", 0, false, false},
      {"二次曲线回归", 2, false, false},
      {"三次曲线回归", 2, false, false},
      {"Logit-log直线回归", 101, false, false},
      {"Logistic曲线拟合 (指数）", 11, true, true},
      {"Logistic曲线拟合 (四参数)", 13, false, false},
      {"Logistic曲线拟合 (五参数)", 14, false, false},
      {"Hill 曲线拟合", 10, false, false},
      {"指数曲线拟合", 5, false, true},
      {"三次样条插值", 100, false, false},
  };
  ASSERT_EQ(form->ComboBox1->count(), 10);
  for (int item = 0; item < 10; ++item) {
    form->ComboBox1->setCurrentIndex(item);
    EXPECT_EQ(form->ComboBox1->currentText().toStdString(), expected[item].caption) << item;
    EXPECT_EQ(form->State().CurveCode, expected[item].code) << item;
    EXPECT_EQ(form->State().Inputs.CurveItem, item);
    EXPECT_EQ(form->CheckBox1->isVisible(), expected[item].generalForm) << item;
    EXPECT_EQ(form->CheckBox2->isVisible(), expected[item].constantTerm) << item;
  }
  EXPECT_TRUE(form->ComboBox1->itemText(4).endsWith(QChar(0xFF09)));  // a full-width ")"
}

}  // namespace
}  // namespace ui
