#include "core/table/table_commands.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <vector>

namespace core {
namespace {

constexpr int kX = DataTable::kXColumn;
constexpr int kY = DataTable::kYColumn;

class TableCommandsTest : public ::testing::Test {
 protected:
  TableCommandsTest() {
    for (int row = 1; row <= 5; ++row) {
      Type(kX, row, QString::number(row));
      Type(kY, row, QString::number(row * 10));
    }
    model.History().clear();
  }

  void Type(int column, int row, const QString& text) {
    model.setData(model.IndexOf(column, row), text, Qt::EditRole);
  }
  const DataTable& Table() const { return model.Table(); }

  Preferences settings;
  DataTableModel model{settings};
};

// Each command is one step, named as the user did it; undoing all of them gives back the table
// it started from, redoing all of them the table it ended with.
TEST_F(TableCommandsTest, EveryCommandIsOneStepUndoneAndRedoneInTurn) {
  const DataTable start = Table();
  Type(kY, 2, QStringLiteral("abc"));
  ToggleExclusion(model, 4);
  InsertRow(model, 1);
  DeleteCell(model, kY, 3);
  InsertCell(model, kX, 2);
  SwapXY(model, kX, 1);
  PasteRows(model, 2, QStringLiteral("7\t70\r\n8\t80\r\n"));
  DeleteRow(model, 3);
  ToggleExclusion(model, 6);  // the point marked in row 4, moved down by the rows above
  ClearTable(model);
  const DataTable end = Table();

  QUndoStack& history = model.History();
  const QStringList names = {"输入 Y2",       "排除第 4 行", "插入行 1",  "删除单元格 Y3",
                             "插入单元格 X2", "交换XY列",    "粘贴 2 行", "删除行 3",
                             "恢复第 6 行",   "清空数据表"};
  ASSERT_EQ(history.count(), names.size());
  for (int i = 0; i < history.count(); ++i) EXPECT_EQ(history.text(i), names[i]) << i;

  std::vector<DataTable> seen;
  while (history.canUndo()) {
    seen.push_back(Table());
    history.undo();
  }
  EXPECT_EQ(Table(), start);
  while (history.canRedo()) history.redo();
  EXPECT_EQ(Table(), end);
  // Any step in between: at index 8 the table is as the eighth command left it.
  history.setIndex(8);
  EXPECT_EQ(Table(), seen[2]);
}

TEST_F(TableCommandsTest, AnEditThatChangesNothingIsNoStep) {
  Type(kX, 1, QStringLiteral("1"));
  DeleteCell(model, kX, 100);
  InsertRow(model, 127);
  EXPECT_EQ(model.History().count(), 0);
  ClearTable(model);
  ClearTable(model);
  EXPECT_EQ(model.History().count(), 1);
}

// The excluded point comes back with its mark when the row deleted above it is undone.
TEST_F(TableCommandsTest, UndoPutsTheMarksBackWithTheirPoints) {
  ToggleExclusion(model, 4);
  DeleteRow(model, 2);
  EXPECT_TRUE(Table().IsExcluded(3));
  EXPECT_EQ(Table().Cell(kX, 3), u"4");
  model.History().undo();
  EXPECT_TRUE(Table().IsExcluded(4));
  EXPECT_FALSE(Table().IsExcluded(3));
  EXPECT_EQ(Table().Cell(kX, 2), u"2");
}

TEST_F(TableCommandsTest, UndoAndRedoSayWhereTheStepWasDone) {
  QSignalSpy restored(&model, &DataTableModel::Restored);
  Type(kY, 4, QStringLiteral("9"));
  DeleteCell(model, kX, 2);
  model.History().undo();
  model.History().undo();
  model.History().redo();
  ASSERT_EQ(restored.count(), 3);
  EXPECT_EQ(restored[0], (QVariantList{kX, 2}));
  EXPECT_EQ(restored[1], (QVariantList{kY, 4}));
  EXPECT_EQ(restored[2], (QVariantList{kY, 4}));
}

TEST_F(TableCommandsTest, ReplacingTheTableIsOneStepWithTheGivenName) {
  DataTable standards;
  standards.SetCell(kX, 1, QStringLiteral("1000"));
  ReplaceTable(model, standards, QStringLiteral("导入板数据的标准品"));
  EXPECT_EQ(Table(), standards);
  EXPECT_EQ(model.History().undoText(), u"导入板数据的标准品");
  model.History().undo();
  EXPECT_EQ(Table().Cell(kY, 5), u"50");
}

}  // namespace
}  // namespace core
