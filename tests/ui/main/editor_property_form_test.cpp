#include "ui/main/editor_property_form.h"

#include <gtest/gtest.h>

#include <QTest>

#include "ui/when_modal.h"

namespace ui {
namespace {

core::Preferences EditorSettings(int decimals) {
  core::Preferences settings;
  settings.FixedDecPoint = false;
  settings.Decimals = decimals;
  settings.NumColor = 0x00FF00;
  settings.NANColor = 0x654321;
  return settings;
}

TEST(EditorPropertyFormTest, ShowsTheSettings) {
  TEditorPropertyForm form(EditorSettings(7));
  EXPECT_EQ(form.windowTitle().toStdString(), "编辑器属性");
  EXPECT_EQ(form.size(), QSize(385, 154));
  EXPECT_FALSE(form.CheckBox1->isChecked());
  EXPECT_EQ(form.SpinEdit1->value(), 7);
  EXPECT_EQ(form.ColorBox1->currentText().toStdString(), "亮绿色");
  EXPECT_EQ(form.ColorBox2->Selected(), 0x654321u);
  EXPECT_EQ(form.Settings(), EditorSettings(7));
}

TEST(EditorPropertyFormTest, DecimalsBeyondTenShowAndStoreAsTen) {
  testing::WhenModal<TEditorPropertyForm>([](TEditorPropertyForm& form) {
    EXPECT_EQ(form.SpinEdit1->value(), 10);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
  });
  const std::optional<core::Preferences> edited = EditEditorProperties(EditorSettings(12), nullptr);
  ASSERT_TRUE(edited.has_value());
  EXPECT_EQ(*edited, EditorSettings(10));
}

TEST(EditorPropertyFormTest, DecimalsChangeByStepsOnly) {
  TEditorPropertyForm form(EditorSettings(5));
  form.show();
  form.SpinEdit1->selectAll();
  QTest::keyClicks(form.SpinEdit1, QStringLiteral("9"));
  EXPECT_EQ(form.SpinEdit1->value(), 5);
  QTest::keyClick(form.SpinEdit1, Qt::Key_Up);
  EXPECT_EQ(form.SpinEdit1->value(), 6);
  for (int i = 0; i < 8; ++i) QTest::keyClick(form.SpinEdit1, Qt::Key_Down);
  EXPECT_EQ(form.SpinEdit1->value(), 0);
}

TEST(EditorPropertyFormTest, OkStoresTheFourValues) {
  testing::WhenModal<TEditorPropertyForm>([](TEditorPropertyForm& form) {
    QTest::mouseClick(form.CheckBox1, Qt::LeftButton, {}, QPoint(6, form.CheckBox1->height() / 2));
    QTest::keyClick(form.SpinEdit1, Qt::Key_Down);
    form.ColorBox1->setFocus();
    QTest::keyClick(form.ColorBox1, Qt::Key_Up);  // the named colour before 亮绿色
    form.ColorBox2->SetSelected(0x0000FF);
    QTest::keyClick(&form, Qt::Key_Return);
  });
  const std::optional<core::Preferences> edited = EditEditorProperties(EditorSettings(3), nullptr);
  ASSERT_TRUE(edited.has_value());
  core::Preferences expected = EditorSettings(2);
  expected.FixedDecPoint = true;
  expected.NumColor = 0x0000FF;  // 红色 precedes 亮绿色
  expected.NANColor = 0x0000FF;
  EXPECT_EQ(*edited, expected);
}

TEST(EditorPropertyFormTest, CancelChangesNothing) {
  testing::WhenModal<TEditorPropertyForm>([](TEditorPropertyForm& form) {
    form.CheckBox1->setChecked(true);
    QTest::keyClick(form.SpinEdit1, Qt::Key_Up);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
  });
  EXPECT_FALSE(EditEditorProperties(EditorSettings(3), nullptr).has_value());
}

}  // namespace
}  // namespace ui
