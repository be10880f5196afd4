// The results window's samples table through the real widgets: typing, paste and clear undone
// and redone with the window's keys and the table's menu, and Enter going on to the next row.
#include "ui/results/samples_table.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "catalogue/models.h"
#include "ui/main/main_form_fixture.h"
#include "ui/results/assay_window.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

constexpr int kName = workbench::SampleSheet::kName;
constexpr int kResponse = workbench::SampleSheet::kResponse;
constexpr int kDilution = workbench::SampleSheet::kDilution;

class SamplesTableTest : public testing::MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    form->MenuAssayResults->trigger();
    ASSERT_NE(form->AssayResults(), nullptr);
    window = form->AssayResults();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    table = window->Samples;
  }
  void TearDown() override { catalogue::ModelsStateInstance() = {}; }

  QString Cell(int row, int column) const { return table->Model().Sheet().Cell(row, column); }
  void Go(int row, int column) {
    table->setCurrentIndex(table->model()->index(row, column));
    table->setFocus();
  }
  // Typed as a user types: the first key opens the editor, Enter commits.
  void Type(const QString& text) {
    QTest::keyClick(table, text[0].toLatin1());
    QWidget* editor = table->indexWidget(table->currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();  // the delegate commits on Return through the event loop
  }
  void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, key, modifiers);
  }

  AssayWindow* window = nullptr;
  SamplesTable* table = nullptr;
};

// A row typed as name, Tab, response, Tab, dilution, Enter goes on at the next row's name; Enter
// elsewhere goes down in its column.
TEST_F(SamplesTableTest, EnterInTheLastColumnGoesOnToTheNextRowsFirstCell) {
  Go(0, kName);
  Type(QStringLiteral("P1"));
  EXPECT_EQ(table->CurrentRow(), 1);
  EXPECT_EQ(table->CurrentColumn(), kName);
  Go(0, kResponse);
  Type(QStringLiteral("0.5"));
  EXPECT_EQ(table->CurrentRow(), 1);
  EXPECT_EQ(table->CurrentColumn(), kResponse);
  Go(0, kDilution);
  Type(QStringLiteral("2"));
  EXPECT_EQ(table->CurrentRow(), 1);
  EXPECT_EQ(table->CurrentColumn(), kName);
  Go(3, kDilution);
  Key(table, Qt::Key_Return, Qt::NoModifier);  // not editing
  EXPECT_EQ(table->CurrentRow(), 4);
  EXPECT_EQ(table->CurrentColumn(), kName);
  EXPECT_EQ(Cell(0, kResponse), u"0.5");
  EXPECT_EQ(Cell(0, kDilution), u"2");
}

TEST_F(SamplesTableTest, TypingPasteAndClearAreUndoneAnywhereInTheWindow) {
  Go(0, kName);
  Type(QStringLiteral("P1"));
  QApplication::clipboard()->setText(QStringLiteral("A\t1.5\r\nB\t2.5\r\n"));
  Go(1, kName);
  Key(table, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(table->Model().Sheet().RowCount(), 3);
  window->ClearButton->click();
  EXPECT_EQ(table->Model().Sheet().RowCount(), 0);
  EXPECT_EQ(window->StatusLine->text(), u"已清空样品表 (Ctrl+Z 撤销)");

  // The focus on a button of the window: the keys still reach the samples.
  window->CopyButton->setFocus();
  Key(window->CopyButton, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(table->Model().Sheet().RowCount(), 3);
  EXPECT_EQ(Cell(2, kName), u"B");
  Key(window->CopyButton, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(table->Model().Sheet().RowCount(), 1);
  EXPECT_EQ(table->MenuRedo->text(), u"重做 粘贴 2 行");
  Key(window->CopyButton, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(table->Model().Sheet().RowCount(), 3);
  table->MenuUndo->trigger();
  table->MenuUndo->trigger();
  EXPECT_EQ(table->Model().Sheet().RowCount(), 0);
  EXPECT_FALSE(table->MenuUndo->isEnabled());
  Key(window->CopyButton, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Cell(0, kName), u"P1");
  // The evaluated wells follow the sheet through undo and redo.
  EXPECT_EQ(window->SamplesModel->Sheet().Wells().size(), 0u);  // P1 has no response
}

// In a cell's editor the keys undo its typing first; with none left they undo the table.
TEST_F(SamplesTableTest, TheEditorUndoesItsTypingFirst) {
  Go(0, kName);
  Type(QStringLiteral("P1"));
  Go(0, kResponse);
  QTest::keyClick(table, Qt::Key_7);
  QWidget* editor = table->indexWidget(table->currentIndex());
  ASSERT_NE(editor, nullptr);
  Key(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Cell(0, kName), u"P1");
  Key(editor, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Cell(0, kName).isEmpty());
}

// Every action of the window leaves its own words on the status line, not those of the one
// before.
TEST_F(SamplesTableTest, TheStatusLineSaysWhatTheLastActionDid) {
  Go(0, kName);
  Type(QStringLiteral("P1"));
  EXPECT_EQ(window->StatusLine->text(), u"已输入 第1行 样品");
  window->ReLimitBox->setValue(15);
  EXPECT_EQ(window->StatusLine->text(), u"验收标准已改变, 回归之后按它判定");
  window->ResetLimitsButton->click();
  EXPECT_EQ(window->StatusLine->text(), u"已恢复默认的验收标准");
  Go(0, kName);
  table->MenuInsertRow->trigger();
  EXPECT_EQ(window->StatusLine->text(), u"已插入第1行");
  Key(table, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->StatusLine->text(), u"已撤销: 插入第1行");
  testing::WhenModal<PlateImportDialog>([](PlateImportDialog& dialog) { dialog.reject(); });
  window->ImportPlateButton->click();
  EXPECT_EQ(window->StatusLine->text(), u"未导入板数据");
}

// A typed 782,758 in a table that proves no decimal mark is a bad cell asking for the mark; the
// window's 小数点 box (Alt+N) reads it again, and an undone edit is read with the mark chosen now.
TEST_F(SamplesTableTest, TheDecimalBoxSettlesANumberThatReadsBothWays) {
  Go(0, kName);
  Type(QStringLiteral("P1"));
  Go(0, kResponse);
  Type(QStringLiteral("782,758"));
  EXPECT_TRUE(window->ProblemLine->isVisible());
  EXPECT_TRUE(window->ProblemLine->text().contains(
      QStringLiteral("第1行: 反应值 \"782,758\" 可能是 782.758, 也可能是 782758")))
      << window->ProblemLine->text().toStdString();
  EXPECT_TRUE(window->SamplesModel->Sheet().Wells().empty());

  QTest::keyClick(window, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(window->DecimalBox->hasFocus());
  window->DecimalBox->setCurrentIndex(window->DecimalBox->findText(QStringLiteral("逗号 (0,5)")));
  EXPECT_FALSE(window->ProblemLine->isVisible());
  ASSERT_EQ(window->SamplesModel->Sheet().Wells().size(), 1u);
  EXPECT_EQ(window->SamplesModel->Sheet().Wells()[0].Response, 782.758);
  EXPECT_EQ(window->StatusLine->text(), u"样品表的小数点: 逗号 (0,5)");

  Go(1, kName);
  Type(QStringLiteral("P2"));
  Key(table, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(window->SamplesModel->Sheet().Wells().size(), 1u);  // still read with the comma
  window->DecimalBox->setCurrentIndex(window->DecimalBox->findText(QStringLiteral("按数值判断")));
  EXPECT_TRUE(window->SamplesModel->Sheet().Wells().empty());
}

}  // namespace
}  // namespace ui
