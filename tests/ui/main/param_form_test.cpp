#include "ui/main/param_form.h"

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "catalogue/initial_params.h"
#include "core/recording_message_boxes.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

using core::testing::RecordingMessageBoxes;

const std::vector<std::string> kCaptions = {"&A 的值   ", "&D 的值   "};

class ParamFormTest : public ::testing::Test {
 protected:
  // The form as an estimate step opens it, shown without a modal loop.
  void Open(std::vector<std::string> captions, std::vector<double> values) {
    form.SetParams(captions, values);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  }

  RecordingMessageBoxes boxes;
  TParamForm form{boxes};
};

TEST_F(ParamFormTest, DesignBeforeAnyParameter) {
  EXPECT_EQ(form.windowTitle().toStdString(), "回归参数初值修改");
  EXPECT_EQ(form.size(), QSize(385, 172));
  EXPECT_EQ(form.GroupBox1->title().toStdString(), "参数");
  EXPECT_EQ(form.Button1->text().toStdString(), "修改(&M)");
  EXPECT_EQ(form.Button2->text().toStdString(), "继续(&C)");
  EXPECT_TRUE(form.Button1->isDefault());
  EXPECT_EQ(form.Label5->text().toStdString(), "参数&5   ");
  EXPECT_EQ(form.Label5->buddy(), form.Edit5);
  EXPECT_EQ(form.Edit4->geometry(), QRect(8, 80, 105, 21));
  EXPECT_EQ(form.Edit3->text().toStdString(), "---");
}

// A long number reads from its sign and first digits, also after Tab selected it whole.
TEST_F(ParamFormTest, LongNumbersShowTheirFirstCharacters) {
  Open(kCaptions, {-0.686588824695943, 123456789012.345});
  ASSERT_EQ(form.Edit1->text().toStdString(), "-0.686588824695943");
  ASSERT_GT(form.Edit1->fontMetrics().horizontalAdvance(form.Edit1->text()), form.Edit1->width());
  for (QLineEdit* edit : {form.Edit1, form.Edit2}) {
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
  }
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  form.Edit1->setFocus();
  QTest::keyClick(form.Edit1, Qt::Key_Tab);
  ASSERT_TRUE(form.Edit2->hasFocus());
  EXPECT_EQ(form.Edit2->selectedText(), form.Edit2->text());
  EXPECT_EQ(form.Edit2->cursorPosition(), 0);
  EXPECT_LT(form.Edit2->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
}

TEST_F(ParamFormTest, ShowsTheGivenParametersAndDisablesTheRest) {
  Open(kCaptions, {2.09, 1.0 / 3});
  EXPECT_EQ(form.Label1->text().toStdString(), "&A 的值   ");
  EXPECT_EQ(form.Label2->text().toStdString(), "&D 的值   ");
  EXPECT_EQ(form.Edit1->text().toStdString(), "2.09");
  EXPECT_EQ(form.Edit2->text().toStdString(), "0.333333333333333");
  EXPECT_TRUE(form.Edit2->isEnabled());
  EXPECT_TRUE(form.Label2->isEnabled());
  for (QLineEdit* edit : {form.Edit3, form.Edit4, form.Edit5}) {
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(edit->text().toStdString(), "---");
  }
  EXPECT_FALSE(form.Label3->isEnabled());
  EXPECT_EQ(form.Label3->text().toStdString(), "参数&3   ");
}

TEST_F(ParamFormTest, ModifyWithUnchangedTextsGivesTheDisplayedValues) {
  Open({"a", "b", "c", "d", "e"}, {1.0 / 3, -2.5e-12, 123456789012345678.0, 0, 7});
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.Value(0), 0.333333333333333);
  EXPECT_EQ(form.Value(1), -2.5e-12);
  EXPECT_EQ(form.Value(2), 123456789012346000.0);
  EXPECT_EQ(form.Value(4), 7);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ParamFormTest, ModifyReadsTheTypedValues) {
  Open(kCaptions, {2.09, 0.11});
  form.Edit1->setText(QStringLiteral("  2.5 "));
  form.Edit2->setText(QStringLiteral("-1E-3"));
  form.Edit3->setText(QStringLiteral("never read"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Value(0), 2.5);
  EXPECT_EQ(form.Value(1), -0.001);
}

TEST_F(ParamFormTest, TextThatIsNoNumberKeepsTheDialogOpen) {
  for (const char* bad : {"1,5", "", "abc", "1e999", "nan"}) {
    Open(kCaptions, {2.09, 0.11});
    form.Edit1->setText(QStringLiteral("3"));
    form.Edit2->setText(QString::fromUtf8(bad));
    boxes.shown.clear();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible()) << bad;
    ASSERT_EQ(boxes.shown.size(), 1u) << bad;
    EXPECT_EQ(boxes.shown[0].text.toStdString(), "你所输入的不是数字格式, 请重新检查输入");
    EXPECT_EQ(boxes.shown[0].caption.toStdString(), "错误");
    EXPECT_EQ(boxes.shown[0].icon, core::MessageIcon::Error);
    EXPECT_EQ(form.Edit2->text(), QString::fromUtf8(bad));
  }
  form.Edit2->setText(QStringLiteral("0.2"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Value(1), 0.2);
}

TEST_F(ParamFormTest, ContinueReadsNothing) {
  Open(kCaptions, {2.09, 0.11});
  form.Edit1->setText(QStringLiteral("not a number"));
  QTest::mouseClick(form.Button2, Qt::LeftButton);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(form.Value(0), 2.09);
}

TEST_F(ParamFormTest, EnterModifiesAndEscapeContinues) {
  Open(kCaptions, {2.09, 0.11});
  form.Edit1->setText(QStringLiteral("4"));
  QTest::keyClick(form.Edit1, Qt::Key_Return);
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.Value(0), 4);

  Open(kCaptions, {2.09, 0.11});
  QTest::keyClick(form.Edit2, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

// The dialog as the windows ask an estimate step's question: modal, the values read back only
// on 修改.
class ParamFormPromptTest : public ::testing::Test {
 protected:
  RecordingMessageBoxes boxes;
};

TEST_F(ParamFormPromptTest, ModifyChangesTheEstimates) {
  testing::WhenModal<TParamForm>([](TParamForm& form) {
    EXPECT_EQ(form.Label3->text().toStdString(), "&n 的值   ");
    EXPECT_EQ(form.Edit2->text().toStdString(), "80");
    form.Edit2->setText(QStringLiteral("95.5"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  });
  const catalogue::InitialParamsAnswer answer = AskInitialParams(
      {{"&Ymax 的值   ", "&K 的值   ", "&n 的值   "}, {2.94, 80, 1.4}}, boxes, nullptr);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, (std::vector<double>{2.94, 95.5, 1.4}));
}

TEST_F(ParamFormPromptTest, ContinueKeepsTheEstimates) {
  testing::WhenModal<TParamForm>([](TParamForm& form) {
    form.Edit1->setText(QStringLiteral("5"));
    QTest::mouseClick(form.Button2, Qt::LeftButton);
  });
  EXPECT_FALSE(AskInitialParams({{"&A 的值   "}, {0.123456789012345678}}, boxes, nullptr));
}

}  // namespace
}  // namespace ui
