// The plate dialog's undo and its status line through the real widgets: marking, clearing,
// typing, pasting and a change of format undone and redone with the keys and the buttons, and
// after each action a status line that says what that action did.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "core/recording_message_boxes.h"
#include "ui/plate/plate_import_dialog.h"
#include "ui/test_files.h"

namespace ui {
namespace {

QString LabelAt(const PlateImportDialog& dialog, const char* well) {
  const plate::Well w = *plate::ParseWellName(QString::fromLatin1(well));
  return dialog.Sheet()
      .Layout()
      .Labels[static_cast<std::size_t>(plate::WellIndex(dialog.Sheet().Format(), w))];
}

int LabelledWells(const PlateImportDialog& dialog) {
  int count = 0;
  for (const QString& label : dialog.Sheet().Layout().Labels) count += label.isEmpty() ? 0 : 1;
  return count;
}

class PlateDialogUndoTest : public ::testing::Test {
 protected:
  PlateDialogUndoTest() : dialog(boxes, nullptr) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
  }

  void Paste(QWidget* view, const QString& text) {
    QApplication::clipboard()->setText(text);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
  }
  void Select(PlateGridView* grid, const char* from, const char* to) {
    const plate::Well a = *plate::ParseWellName(QString::fromLatin1(from));
    const plate::Well b = *plate::ParseWellName(QString::fromLatin1(to));
    grid->selectionModel()->select(QItemSelection(grid->model()->index(a.Row, a.Column),
                                                  grid->model()->index(b.Row, b.Column)),
                                   QItemSelectionModel::ClearAndSelect);
    grid->setFocus();
  }
  void Undo() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier); }
  void Redo(Qt::Key key = Qt::Key_Z) {
    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Z ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  QString Status() const { return dialog.StatusLine->text(); }

  core::testing::RecordingMessageBoxes boxes;
  PlateImportDialog dialog;
};

// Each action's own words on the status line, never the words of the one before.
TEST_F(PlateDialogUndoTest, TheStatusLineSaysWhatTheLastActionDid) {
  Paste(dialog.ResponsesGrid, testing::ExamplePlateText("day1/plate01.csv"));
  EXPECT_TRUE(Status().startsWith(QStringLiteral("已粘贴读数")));
  Select(dialog.LayoutGrid, "A1", "A1");
  dialog.ClearLabelsButton->click();
  EXPECT_EQ(Status(), u"已清除 1 个孔的标签");
  dialog.ClearLayoutButton->click();
  EXPECT_EQ(Status(), u"已清空布局 (Ctrl+Z 撤销)");
  dialog.ClearResponsesButton->click();
  EXPECT_EQ(Status(), u"已清空读数 (Ctrl+Z 撤销)");
  dialog.ReplicatesBox->setValue(3);
  EXPECT_EQ(Status(), u"下一次标记: 每个标签 3 孔");
  dialog.BlankBackgroundBox->setChecked(false);
  EXPECT_EQ(Status(), u"导入时不扣除空白孔的均值");
  Undo();
  EXPECT_EQ(Status(), u"已撤销: 清空读数");
  Paste(dialog.StandardsTable, QStringLiteral("S1\t1000\nS2\t500\n"));
  EXPECT_EQ(Status(), u"已在标准品浓度表中粘贴 2 行");
  dialog.ChangeFormat(plate::kPlate384);
  EXPECT_EQ(Status(), u"已改为 384 孔板 (16 × 24)");
}

TEST_F(PlateDialogUndoTest, MarkingAndClearingAreUndoneAndRedone) {
  Paste(dialog.ResponsesGrid, testing::ExamplePlateText("day1/plate01.csv"));
  Select(dialog.LayoutGrid, "A1", "H2");
  dialog.StandardButton->click();
  EXPECT_EQ(LabelAt(dialog, "B2"), u"S2");
  dialog.ClearLayoutButton->click();
  EXPECT_EQ(LabelledWells(dialog), 0);
  EXPECT_TRUE(boxes.shown.empty());  // no question: the clear can be undone

  Undo();
  EXPECT_EQ(LabelAt(dialog, "B2"), u"S2");
  EXPECT_EQ(LabelledWells(dialog), 16);
  // The tables follow the layout back: the standards' rows are there again.
  EXPECT_EQ(dialog.StandardsTable->Model().Sheet().Cell(7, 0), u"S8");
  Undo();
  EXPECT_EQ(LabelledWells(dialog), 0);
  EXPECT_EQ(Status(), u"已撤销: 标记 S1 – S8");
  Redo();
  EXPECT_EQ(LabelledWells(dialog), 16);
  Redo(Qt::Key_Y);
  EXPECT_EQ(LabelledWells(dialog), 0);
  EXPECT_FALSE(dialog.RedoButton->isEnabled());
  dialog.UndoButton->click();
  EXPECT_EQ(LabelledWells(dialog), 16);
  EXPECT_EQ(dialog.UndoButton->toolTip(), u"撤销 标记 S1 – S8 (Ctrl+Z)");
}

TEST_F(PlateDialogUndoTest, SelectAllAndDeleteIsOneStep) {
  Paste(dialog.LayoutGrid, testing::ExamplePlateText("layout.txt"));
  const int labelled = LabelledWells(dialog);
  ASSERT_GT(labelled, 80);
  dialog.LayoutGrid->setFocus();
  QTest::keyClick(dialog.LayoutGrid, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(dialog.LayoutGrid, Qt::Key_Delete);
  EXPECT_EQ(LabelledWells(dialog), 0);
  EXPECT_EQ(Status(), u"已清除 96 个孔的标签");
  Undo();
  EXPECT_EQ(LabelledWells(dialog), labelled);
}

TEST_F(PlateDialogUndoTest, TypedCellsAndAFormatChangeAreSteps) {
  Paste(dialog.LayoutGrid, testing::ExamplePlateText("layout.txt"));
  PlateTableView* table = dialog.StandardsTable;
  table->setCurrentIndex(table->model()->index(0, 1));
  table->setFocus();
  QTest::keyClick(table, Qt::Key_1);  // opens the editor
  QWidget* editor = table->indexWidget(table->currentIndex());
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, QStringLiteral("000"));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_EQ(table->Model().Sheet().Cell(0, 1), u"1000");
  EXPECT_EQ(Status(), u"已输入标准品浓度表的第 1 行");

  dialog.ChangeFormat(plate::kPlate384);
  ASSERT_TRUE(dialog.Sheet().Format() == plate::kPlate384);  // nothing lies outside: no question
  Undo();
  EXPECT_TRUE(dialog.Sheet().Format() == plate::kPlate96);
  EXPECT_EQ(dialog.FormatBox->currentIndex(), 0);
  EXPECT_EQ(dialog.ResponsesGrid->model()->rowCount(), 8);
  Undo();
  EXPECT_TRUE(table->Model().Sheet().Cell(0, 1).isEmpty());
  EXPECT_EQ(table->Model().Sheet().Cell(0, 0), u"S1");
}

}  // namespace
}  // namespace ui
