#include "ui/main/image_property_form.h"

#include <gtest/gtest.h>

#include <QTest>
#include <array>

#include "core/recording_message_boxes.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

using core::testing::RecordingMessageBoxes;

// The settings as a drawing left them: automatic ranges stored, a few choices made earlier.
core::Preferences DrawnSettings() {
  core::Preferences settings;
  settings.XShowTransformed = false;
  settings.YAutoScale = false;
  settings.XStart = 0;
  settings.XEnd = 10;
  settings.XStep = 2;
  settings.YStart = 0.35;
  settings.YEnd = 0.55;
  settings.YStep = 0.05;
  settings.YPlotGrid = false;
  settings.GridColor = 0x808080;
  settings.ValColor = 0x123456;
  return settings;
}

void ClickItem(TRadioGroup* group, int index) {
  QRadioButton* item = group->Item(index);
  QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
}

void Retype(QLineEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

class ImagePropertyFormTest : public ::testing::Test {
 protected:
  RecordingMessageBoxes boxes;
};

TEST_F(ImagePropertyFormTest, ShowsTheSettings) {
  TImagePropertyForm form(DrawnSettings(), boxes);
  EXPECT_EQ(form.windowTitle().toStdString(), "图形属性");
  EXPECT_EQ(form.size(), QSize(521, 274));
  EXPECT_EQ(form.RadioGroup1->ItemIndex(), 0);
  EXPECT_EQ(form.RadioGroup2->ItemIndex(), 1);
  EXPECT_EQ(form.RadioGroup3->ItemIndex(), 0);
  EXPECT_EQ(form.RadioGroup4->ItemIndex(), 1);
  const std::pair<QLineEdit*, const char*> edits[] = {{form.Edit1, "0"},    {form.Edit2, "10"},
                                                      {form.Edit3, "2"},    {form.Edit4, "0.35"},
                                                      {form.Edit5, "0.55"}, {form.Edit6, "0.05"}};
  for (const auto& [edit, text] : edits) EXPECT_EQ(edit->text().toStdString(), text);
  for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3}) EXPECT_FALSE(edit->isEnabled());
  for (QLineEdit* edit : {form.Edit4, form.Edit5, form.Edit6}) EXPECT_TRUE(edit->isEnabled());
  EXPECT_TRUE(form.CheckBox1->isChecked());
  EXPECT_FALSE(form.CheckBox2->isChecked());
  EXPECT_EQ(form.ColorBox1->currentText().toStdString(), "黑色");
  EXPECT_EQ(form.ColorBox2->currentText().toStdString(), "灰色");
  EXPECT_EQ(form.ColorBox3->currentText().toStdString(), "红色");
  EXPECT_EQ(form.ColorBox4->Selected(), 255u);
  EXPECT_EQ(form.ColorBox5->Selected(), 0x123456u);
  EXPECT_TRUE(form.Button1->isDefault());
}

TEST_F(ImagePropertyFormTest, RangeEditsFollowTheAutomaticOrManualChoice) {
  TImagePropertyForm form(DrawnSettings(), boxes);
  form.show();
  ClickItem(form.RadioGroup3, 1);
  for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3}) EXPECT_TRUE(edit->isEnabled());
  ClickItem(form.RadioGroup4, 0);
  for (QLineEdit* edit : {form.Edit4, form.Edit5, form.Edit6}) EXPECT_FALSE(edit->isEnabled());
  ClickItem(form.RadioGroup3, 0);
  for (QLineEdit* edit : {form.Edit1, form.Edit2, form.Edit3}) EXPECT_FALSE(edit->isEnabled());
}

TEST_F(ImagePropertyFormTest, OkTakesEveryChoice) {
  TImagePropertyForm form(DrawnSettings(), boxes);
  form.show();
  ClickItem(form.RadioGroup1, 1);
  ClickItem(form.RadioGroup2, 0);
  ClickItem(form.RadioGroup3, 1);
  Retype(form.Edit1, QStringLiteral("-1"));
  Retype(form.Edit2, QStringLiteral("1E1"));
  Retype(form.Edit3, QStringLiteral(" 2.5 "));
  ClickItem(form.RadioGroup4, 0);
  Retype(form.Edit4, QStringLiteral("ignored while automatic"));
  QTest::mouseClick(form.CheckBox1, Qt::LeftButton, {}, QPoint(6, form.CheckBox1->height() / 2));
  form.ColorBox3->SetSelected(0xFF0000);
  QTest::mouseClick(form.Button1, Qt::LeftButton);

  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(boxes.shown.empty());
  core::Preferences expected = DrawnSettings();
  expected.XShowTransformed = true;
  expected.YShowTransformed = false;
  expected.XAutoScale = false;
  expected.XStart = -1;
  expected.XEnd = 10;
  expected.XStep = 2.5;
  expected.YAutoScale = true;
  expected.XPlotGrid = false;
  expected.CurveColor = 0xFF0000;
  EXPECT_EQ(form.Settings(), expected);
}

TEST_F(ImagePropertyFormTest, ARangeThatIsNotANumberKeepsTheDialogOpenUntilAutomatic) {
  TImagePropertyForm form(core::Preferences{}, boxes);
  form.show();
  ClickItem(form.RadioGroup3, 1);
  Retype(form.Edit1, QStringLiteral("abc"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption.toStdString(), "错误");
  EXPECT_EQ(boxes.shown[0].text.toStdString(), "X或Y轴数值设置请使用数字格式");
  EXPECT_EQ(boxes.shown[0].icon, core::MessageIcon::Error);
  EXPECT_TRUE(form.isVisible());

  ClickItem(form.RadioGroup3, 0);
  QTest::keyClick(&form, Qt::Key_Return);  // the default button
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.Settings().XAutoScale);
}

// Numbers that cannot be drawn used to be dropped without a word for an automatic range; the
// dialog now says why and keeps what was typed.
TEST_F(ImagePropertyFormTest, ANumericRangeThatCannotBeDrawnKeepsTheDialogOpenAndSaysWhy) {
  struct Case {
    const char *start, *end, *step;
    const char* message;
    int focused;  // 1..3: Edit4..Edit6
  };
  const Case cases[] = {
      {"0", "1", "0", "Y轴的增量必须大于0", 3},
      {"1", "0.5", "0.1", "Y轴的起始值必须小于结束值", 1},
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    TImagePropertyForm form(DrawnSettings(), boxes);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    Retype(form.Edit4, QString::fromUtf8(c.start));
    Retype(form.Edit5, QString::fromUtf8(c.end));
    Retype(form.Edit6, QString::fromUtf8(c.step));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(boxes.shown.size(), 1u) << c.message;
    EXPECT_EQ(boxes.shown[0].caption.toStdString(), "错误");
    EXPECT_EQ(boxes.shown[0].icon, core::MessageIcon::Error);
    EXPECT_EQ(boxes.shown[0].text.toStdString(), c.message);
    EXPECT_TRUE(form.isVisible()) << c.message;
    EXPECT_EQ(form.Edit4->text().toStdString(), c.start);
    EXPECT_EQ(form.Edit5->text().toStdString(), c.end);
    EXPECT_EQ(form.Edit6->text().toStdString(), c.step);
    QLineEdit* focused = std::array{form.Edit4, form.Edit5, form.Edit6}[c.focused - 1];
    EXPECT_TRUE(focused->hasFocus()) << c.message;

    Retype(form.Edit4, QStringLiteral("0"));
    Retype(form.Edit5, QStringLiteral("1"));
    Retype(form.Edit6, QStringLiteral("0.2"));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Settings().YStep, 0.2);
  }
}

TEST_F(ImagePropertyFormTest, LongRangeNumbersShowTheirFirstCharacters) {
  core::Preferences settings = DrawnSettings();
  settings.YStart = -0.686588824695943;
  TImagePropertyForm form(settings, boxes);
  form.show();
  ASSERT_GT(form.Edit4->fontMetrics().horizontalAdvance(form.Edit4->text()), form.Edit4->width());
  EXPECT_EQ(form.Edit4->cursorPosition(), 0);
  EXPECT_LT(form.Edit4->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
}

TEST_F(ImagePropertyFormTest, EditImagePropertiesGivesTheEditedCopyOnOk) {
  testing::WhenModal<TImagePropertyForm>([](TImagePropertyForm& form) {
    ClickItem(form.RadioGroup4, 0);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  });
  const std::optional<core::Preferences> edited =
      EditImageProperties(DrawnSettings(), boxes, nullptr);
  ASSERT_TRUE(edited.has_value());
  core::Preferences expected = DrawnSettings();
  expected.YAutoScale = true;
  EXPECT_EQ(*edited, expected);
}

TEST_F(ImagePropertyFormTest, CancelAndEscapeChangeNothing) {
  const std::function<void(TImagePropertyForm&)> closers[] = {
      [](TImagePropertyForm& form) { QTest::mouseClick(form.Button2, Qt::LeftButton); },
      [](TImagePropertyForm& form) { QTest::keyClick(&form, Qt::Key_Escape); },
  };
  for (const auto& close : closers) {
    testing::WhenModal<TImagePropertyForm>([&close](TImagePropertyForm& form) {
      ClickItem(form.RadioGroup3, 1);
      Retype(form.Edit1, QStringLiteral("abc"));
      form.CheckBox2->setChecked(true);
      close(form);
    });
    EXPECT_FALSE(EditImageProperties(DrawnSettings(), boxes, nullptr).has_value());
  }
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace ui
