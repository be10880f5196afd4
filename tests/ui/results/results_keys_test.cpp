// The results window from the keyboard: every button's tooltip names its keys and each of them
// clicks it; F5 runs the main window's Regress from its table whatever that window shows, and
// Ctrl+I opens the plate import.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "catalogue/models.h"
#include "core/bench_table.h"
#include "ui/main/main_form_fixture.h"
#include "ui/results/assay_window.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

class ResultsKeysTest : public testing::MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    const core::DataTable table =
        core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
    form->TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
    form->ComboBox1->setCurrentIndex(testing::kFourParameterItem);
    form->MenuAssayResults->trigger();
    window = form->AssayResults();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void TearDown() override { catalogue::ModelsStateInstance() = {}; }

  AssayWindow* window = nullptr;
};

// The keys at the end of a tooltip: "... (Ctrl+I, Alt+I)".
QList<QKeySequence> KeysIn(const QString& tip) {
  static const QRegularExpression keys(QStringLiteral("\\(([^()]+)\\)$"));
  const QRegularExpressionMatch match = keys.match(tip);
  QList<QKeySequence> found;
  if (!match.hasMatch()) return found;
  for (const QString& name : match.captured(1).split(QStringLiteral(", ")))
    found << QKeySequence(name, QKeySequence::NativeText);
  return found;
}

TEST_F(ResultsKeysTest, EveryButtonNamesItsKeysAndEachKeyClicksIt) {
  QTest::keyClick(window, Qt::Key_F5);  // a fit: the buttons of the results are enabled
  ASSERT_TRUE(form->Controller().Assay().HasFit());
  // The commands that open a dialog find it closed again, also in the dialog's own event loop.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  closer.start(20);
  const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
  int checked = 0;
  for (QPushButton* button : buttons) {
    if (!button->isVisibleTo(window) || button->window() != window) continue;
    const QList<QKeySequence> keys = KeysIn(button->toolTip());
    EXPECT_FALSE(keys.isEmpty()) << button->text().toStdString() << ": "
                                 << button->toolTip().toStdString();
    for (const QKeySequence& key : keys) {
      // A key presses the button at once (its mnemonic lets the click follow the pressed look).
      QSignalSpy pressed(button, &QPushButton::pressed);
      // Active again after a dialog that was opened and closed (which stays the application's
      // active window for a while on the offscreen platform).
      window->activateWindow();
      QTRY_COMPARE(QApplication::activeWindow(), window);
      QTest::keySequence(window, key);
      EXPECT_EQ(pressed.count(), 1)
          << button->text().toStdString() << " " << key.toString().toStdString();
      QTRY_VERIFY(!button->isDown());  // the click has followed, and a dialog it opened is shut
      ++checked;
    }
  }
  EXPECT_GE(checked, 10);
}

// The main window shows its curve: its own button would go back to the table, F5 fits anew.
TEST_F(ResultsKeysTest, F5FitsFromTheTableWhateverTheMainWindowShows) {
  form->Button1->click();
  ASSERT_EQ(form->State().ViewMode, core::View::Curve);
  const std::vector<double> first = form->State().Params;
  form->TableModel().Modify(
      [](core::DataTable& table) { table.SetCell(2, 1, QStringLiteral("2.9")); });
  QTest::keyClick(window, Qt::Key_F5);
  EXPECT_EQ(form->State().ViewMode, core::View::Curve);
  EXPECT_NE(form->State().Params, first);
  EXPECT_EQ(window->StatusLine->text(), u"已按主窗口的回归更新");

  // Data the Regress refuses: its message, and the main window shows the table to mend it.
  form->TableModel().Modify(
      [](core::DataTable& table) { table.SetCell(2, 3, QStringLiteral("abc")); });
  window->RegressButton->click();
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_TRUE(boxes.shown.back().text.contains(QStringLiteral("Y3")));
  EXPECT_EQ(form->State().ViewMode, core::View::Table);
  EXPECT_TRUE(form->StringGrid1->isVisible());
}

TEST_F(ResultsKeysTest, CtrlIOpensThePlateImport) {
  bool opened = false;
  testing::WhenModal<PlateImportDialog>([&opened](PlateImportDialog& dialog) {
    opened = true;
    dialog.reject();
  });
  QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
  EXPECT_TRUE(opened);
}

}  // namespace
}  // namespace ui
