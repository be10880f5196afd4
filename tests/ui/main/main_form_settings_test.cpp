// The main window's use of the settings: the file read at creation and written at close, and the
// two property dialogs opened from the context menus.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/fitted_state.h"
#include "core/recording_message_boxes.h"
#include "ui/main/editor_property_form.h"
#include "ui/main/image_property_form.h"
#include "ui/main/main_form.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

class MainFormSettingsTest : public ::testing::Test {
 protected:
  QString FilePath() const { return QDir(m_dir.path()).filePath(QStringLiteral("Preference.ini")); }
  core::PreferencesLocation Location() const { return {FilePath(), FilePath()}; }
  void WriteFile(const QByteArray& content) const {
    QFile file(FilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  QTemporaryDir m_dir;
  core::testing::RecordingMessageBoxes boxes;
};

TEST_F(MainFormSettingsTest, CreationReadsTheFileAndClosingWritesIt) {
  WriteFile("[Editor]\r\nDecimals=3\r\nNumColor=65280\r\n");
  {
    TMainForm form(Location());
    form.SetMessageBoxes(&boxes);
    EXPECT_EQ(form.State().Settings.Decimals, 3);
    EXPECT_EQ(form.State().Settings.NumColor, 65280u);
    core::Preferences settings = form.State().Settings;
    settings.NANColor = 0x00FF00;
    form.Controller().SetPreferences(settings);
    form.show();
    EXPECT_TRUE(form.close());
  }
  const core::Preferences stored = core::LoadPreferences(FilePath());
  EXPECT_EQ(stored.Decimals, 3);
  EXPECT_EQ(stored.NANColor, 0x00FF00u);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainFormSettingsTest, AClosingThatIsRefusedWritesNothing) {
  TMainForm form(Location());
  form.SetMessageBoxes(&boxes);
  form.TableModel().Modify(
      [](core::DataTable& table) { table.SetCell(1, 1, QStringLiteral("1")); });
  boxes.answer = core::MessageAnswer::No;
  form.show();
  EXPECT_FALSE(form.close());
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_FALSE(QFile::exists(FilePath()));
}

TEST_F(MainFormSettingsTest, EditorPropertiesChangeTheGridOnOkOnly) {
  TMainForm form(Location());
  form.SetMessageBoxes(&boxes);
  form.TableModel().Modify(
      [](core::DataTable& table) { table.SetCell(1, 1, QStringLiteral("1.5")); });
  const QModelIndex cell = form.TableModel().IndexOf(1, 1);
  const auto shown = [&] { return form.TableModel().data(cell, Qt::DisplayRole).toString(); };
  ASSERT_EQ(shown().toStdString(), "1.50000");
  QSignalSpy repaints(&form.TableModel(), &QAbstractItemModel::dataChanged);

  testing::WhenModal<TEditorPropertyForm>([](TEditorPropertyForm& dialog) {
    QTest::keyClick(dialog.SpinEdit1, Qt::Key_Down);
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  });
  form.MenuEditorProperty->trigger();
  EXPECT_EQ(form.State().Settings.Decimals, 5);
  EXPECT_EQ(repaints.count(), 0);

  testing::WhenModal<TEditorPropertyForm>([](TEditorPropertyForm& dialog) {
    QTest::keyClick(dialog.SpinEdit1, Qt::Key_Down);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  });
  form.MenuEditorProperty->trigger();
  EXPECT_EQ(form.State().Settings.Decimals, 4);
  EXPECT_EQ(shown().toStdString(), "1.5000");
  EXPECT_EQ(repaints.count(), 1);
}

TEST_F(MainFormSettingsTest, GraphPropertiesRedrawTheCurveOnOkOnly) {
  TMainForm form(Location());
  form.SetMessageBoxes(&boxes);
  core::AppState fitted = core::testing::FittedState(0, {0, 1}, {}, {{0, 0}, {5, 5}, {10, 10}});
  fitted.Settings = form.State().Settings;
  fitted.ViewMode = core::View::Curve;
  workbench::WorkState shown = form.Controller().Current();
  shown.Calc = fitted;
  form.Controller().Apply(shown);
  form.UpdateView();
  form.DrawCurve();
  const QImage drawn = form.Image1->pixmap().toImage();
  const core::Preferences before = form.State().Settings;

  testing::WhenModal<TImagePropertyForm>([](TImagePropertyForm& dialog) {
    dialog.CheckBox1->setChecked(false);
    QTest::mouseClick(dialog.Button2, Qt::LeftButton);
  });
  form.MenuImageProperty->trigger();
  EXPECT_EQ(form.State().Settings, before);
  EXPECT_EQ(form.Image1->pixmap().toImage(), drawn);

  testing::WhenModal<TImagePropertyForm>([](TImagePropertyForm& dialog) {
    dialog.CheckBox1->setChecked(false);
    dialog.CheckBox2->setChecked(false);
    dialog.RadioGroup4->SetItemIndex(1);
    dialog.Edit4->setText(QStringLiteral("0"));
    dialog.Edit5->setText(QStringLiteral("20"));
    dialog.Edit6->setText(QStringLiteral("5"));
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
  });
  form.MenuImageProperty->trigger();
  const core::Preferences& after = form.State().Settings;
  EXPECT_FALSE(after.XPlotGrid);
  EXPECT_FALSE(after.YPlotGrid);
  EXPECT_TRUE(after.XAutoScale);
  EXPECT_FALSE(after.YAutoScale);
  EXPECT_EQ(after.YEnd, 20);
  EXPECT_EQ(after.YStep, 5);
  EXPECT_NE(form.Image1->pixmap().toImage(), drawn);
  EXPECT_TRUE(boxes.shown.empty());
}

}  // namespace
}  // namespace ui
