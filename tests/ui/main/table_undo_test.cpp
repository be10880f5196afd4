// The data table's undo and redo and its exclusion marks through the real grid: the keys (Ctrl+Z,
// Ctrl+Shift+Z; Ctrl+Y keeps deleting a cell), the editor's own undo first, the context menu's
// entries, and a mark that stays with its point when rows above it go.
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>

#include "catalogue/models.h"
#include "ui/main/main_form_fixture.h"

namespace ui {
namespace {

constexpr int kX = core::DataTable::kXColumn;
constexpr int kY = core::DataTable::kYColumn;

class TableUndoTest : public testing::MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  void TearDown() override { catalogue::ModelsStateInstance() = {}; }

  DataGrid* Grid() { return form->StringGrid1; }
  QString Cell(int column, int row) const { return form->Table().Cell(column, row); }
  QWidget* Editor() { return Grid()->indexWidget(Grid()->currentIndex()); }
  // Where the keys go: the cell's editor when one is open (moving to a cell opens it).
  QWidget* KeyTarget() { return Editor() != nullptr ? Editor() : Grid(); }

  void TypeAt(int column, int row, const QString& text) {
    Grid()->SetCurrentCell(column, row);
    Type(text);
    QTest::keyClick(KeyTarget(), Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits and closes through a queued call
  }
  // The first key opens the editor unless moving to the cell opened it already.
  void Type(const QString& text) {
    QTest::keyClick(KeyTarget(), text.at(0).toLatin1());
    ASSERT_NE(Editor(), nullptr);
    QTest::keyClicks(Editor(), text.mid(1));
  }
  void Undo() { QTest::keyClick(KeyTarget(), Qt::Key_Z, Qt::ControlModifier); }
  void Redo() { QTest::keyClick(KeyTarget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

  // Opens the grid's context menu on a cell and hands it to `use` while it is shown.
  void WithGridMenu(int column, int row, const std::function<void(QMenu&)>& use) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      shown = true;
      use(*menu);
      menu->close();
    });
    const QPoint at = Grid()->visualRect(form->TableModel().IndexOf(column, row)).center();
    QTest::mousePress(Grid()->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, Grid()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(Grid()->viewport(), &event);
    EXPECT_TRUE(shown);
  }
  static QAction* Entry(QMenu& menu, const char* name) {
    for (QAction* action : menu.actions()) {
      if (action->objectName() == QLatin1String(name)) return action;
    }
    return nullptr;
  }
};

TEST_F(TableUndoTest, CtrlZUndoesTypedCellsAndCtrlShiftZRedoesThem) {
  TypeAt(kX, 1, QStringLiteral("1.5"));
  TypeAt(kX, 2, QStringLiteral("2"));
  Grid()->SetCurrentCell(kY, 9);
  Undo();
  EXPECT_TRUE(Cell(kX, 2).isEmpty());
  EXPECT_EQ(Cell(kX, 1), u"1.5");
  EXPECT_EQ(Grid()->CurrentRow(), 2);  // the grid shows where the step was undone
  Undo();
  EXPECT_TRUE(Cell(kX, 1).isEmpty());
  Undo();  // nothing left to undo
  EXPECT_TRUE(Cell(kX, 1).isEmpty());
  Redo();
  Redo();
  EXPECT_EQ(Cell(kX, 1), u"1.5");
  EXPECT_EQ(Cell(kX, 2), u"2");
}

// In the editor the keys undo the typing as in any edit box; with no typing left they reach the
// table.
TEST_F(TableUndoTest, TheEditorUndoesItsTypingFirst) {
  TypeAt(kY, 1, QStringLiteral("10"));
  Grid()->SetCurrentCell(kY, 2);
  Type(QStringLiteral("20"));
  auto* editor = qobject_cast<QLineEdit*>(Editor());
  ASSERT_NE(editor, nullptr);
  Undo();
  EXPECT_TRUE(editor->text().isEmpty());
  EXPECT_EQ(Cell(kY, 1), u"10");
  Undo();
  EXPECT_TRUE(Cell(kY, 1).isEmpty());
}

TEST_F(TableUndoTest, CtrlYKeepsDeletingTheCurrentCell) {
  TypeAt(kY, 1, QStringLiteral("10"));
  TypeAt(kY, 2, QStringLiteral("20"));
  Undo();
  Grid()->SetCurrentCell(kY, 1);
  QTest::keyClick(KeyTarget(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(Cell(kY, 1).isEmpty());
  EXPECT_TRUE(Cell(kY, 2).isEmpty());
  EXPECT_EQ(form->TableModel().History().undoText(), u"删除单元格 Y1");
  EXPECT_FALSE(form->TableModel().History().canRedo());
  Undo();
  EXPECT_EQ(Cell(kY, 1), u"10");
}

// Clearing empties the cells and leaves the headings with their marks, as it always did.
TEST_F(TableUndoTest, ClearingTheTableIsUndone) {
  TypeAt(kX, 1, QStringLiteral("5"));
  form->StringGrid1HeadingClick(1);
  form->Button9->click();
  EXPECT_EQ(core::LastUsedRow(form->Table()), 0);
  EXPECT_TRUE(form->Table().IsExcluded(1));
  EXPECT_TRUE(boxes.shown.empty());  // no question: the clear can be undone
  Undo();
  EXPECT_EQ(Cell(kX, 1), u"5");
  EXPECT_TRUE(form->Table().IsExcluded(1));
}

// The mark belongs to the point: the rows deleted above it move it up with its point, and undo
// brings both back.
TEST_F(TableUndoTest, AMarkFollowsItsPointWhenRowsAboveAreDeleted) {
  for (int row = 1; row <= 5; ++row) TypeAt(kX, row, QString::number(row * 100));
  QHeaderView* header = Grid()->verticalHeader();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(10, header->sectionViewportPosition(3) + 5));
  ASSERT_TRUE(form->Table().IsExcluded(4));
  Grid()->SetCurrentCell(kX, 1);
  form->MenuDelLine->trigger();
  form->MenuDelLine->trigger();
  EXPECT_EQ(Cell(kX, 2), u"400");
  EXPECT_TRUE(form->Table().IsExcluded(2));
  EXPECT_FALSE(form->Table().IsExcluded(4));
  EXPECT_EQ(header->model()->headerData(1, Qt::Vertical).toString(), u"2   ×");
  Undo();
  Undo();
  EXPECT_EQ(Cell(kX, 4), u"400");
  EXPECT_TRUE(form->Table().IsExcluded(4));
  EXPECT_FALSE(form->Table().IsExcluded(2));
}

TEST_F(TableUndoTest, TheGridMenuExcludesAndRestoresTheRowAndOffersUndo) {
  TypeAt(kX, 3, QStringLiteral("7"));
  WithGridMenu(kY, 3, [](QMenu& menu) {
    QAction* exclude = Entry(menu, "MenuExclude");
    ASSERT_NE(exclude, nullptr);
    EXPECT_EQ(exclude->text(), u"排除第 3 行 (“×”)(&U)");
    QAction* undo = Entry(menu, "MenuUndo");
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text(), u"撤销 输入 X3");
    EXPECT_EQ(undo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(Entry(menu, "MenuRedo")->isEnabled());
    exclude->trigger();
  });
  EXPECT_TRUE(form->Table().IsExcluded(3));
  WithGridMenu(kX, 3, [](QMenu& menu) {
    EXPECT_EQ(Entry(menu, "MenuExclude")->text(), u"恢复第 3 行 (取消“×”)(&U)");
    Entry(menu, "MenuUndo")->trigger();
  });
  EXPECT_FALSE(form->Table().IsExcluded(3));
  EXPECT_EQ(form->PopupMenu1->actions().size(), 11);  // its own items once closed
}

}  // namespace
}  // namespace ui
