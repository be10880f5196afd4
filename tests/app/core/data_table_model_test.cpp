#include "app/core/data_table_model.h"

#include <gtest/gtest.h>

#include <QColor>

#include "app/core/cell_appearance.h"

namespace core {
namespace {

struct LookCase {
  const char* text;
  bool fixed;
  CellKind kind;
  const char* shown;
  // Expected alignRight: set only for numbers shown in the fixed format, so a number shown as
  // typed is not right-aligned.
  bool right;
};

TEST(CellAppearanceTest, NumbersAndOtherTexts) {
  // Blanks around a number or a word are dropped from the shown text, but a cell of blanks alone
  // keeps them. Decimals is not set here, so the five places come from the default preferences.
  const LookCase cases[] = {
      {"1.5", true, CellKind::Number, "1.50000", true},
      {"1.5", false, CellKind::Number, "1.5", false},
      {" 2", true, CellKind::Number, "2.00000", true},
      {"2 ", true, CellKind::Number, "2.00000", true},
      {" abc ", true, CellKind::NotNumber, "abc", false},
      {"  ", true, CellKind::Blank, "  ", false},
  };
  Preferences settings;
  // Two different colours, so that mixing up the number and non-number settings fails the test.
  settings.NumColor = 0x00FF00;
  settings.NANColor = 0x0000FF;
  for (const LookCase& c : cases) {
    settings.FixedDecPoint = c.fixed;
    const CellAppearance look = AppearanceOf(QString::fromUtf8(c.text), settings);
    EXPECT_EQ(look.kind, c.kind) << c.text;
    EXPECT_EQ(look.text.toStdString(), c.shown) << c.text;
    EXPECT_EQ(look.alignRight, c.right) << c.text;
    if (c.kind == CellKind::Number) {
      EXPECT_EQ(look.color, settings.NumColor);
    }
    if (c.kind == CellKind::NotNumber) {
      EXPECT_EQ(look.color, settings.NANColor);
    }
  }
}

TEST(DataTableModelTest, ShowsTableRowsBelowTheHeadings) {
  Preferences settings;
  DataTableModel model(settings);
  // The heading row and the row-number column are not counted: they are reached through
  // headerData.
  EXPECT_EQ(model.rowCount(), 127);
  EXPECT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"X (浓度/剂量)");
  EXPECT_EQ(model.headerData(126, Qt::Vertical, Qt::DisplayRole).toString(), u"127");

  const QModelIndex cell = model.IndexOf(DataTable::kYColumn, 5);
  ASSERT_TRUE(model.setData(cell, QStringLiteral("1.5"), Qt::EditRole));
  EXPECT_EQ(model.Table().Cell(DataTable::kYColumn, 5), u"1.5");
  // The editor gets the typed text and not the formatted one, so opening a cell and closing it
  // again does not round its value.
  EXPECT_EQ(model.data(cell, Qt::EditRole).toString(), u"1.5");
  EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), u"1.50000");
  EXPECT_EQ(model.data(cell, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  EXPECT_TRUE(model.data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

  model.setData(cell, QStringLiteral("abc"), Qt::EditRole);
  EXPECT_EQ(model.data(cell, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

  // Table row 5 is header section 4, and the marker shows up in the header text itself.
  model.Modify([](DataTable& table) { table.ToggleExclusion(5); });
  EXPECT_EQ(model.headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), u"5   ×");
}

TEST(DataTableModelTest, RepaintFollowsTheSettings) {
  Preferences settings;
  DataTableModel model(settings);
  const QModelIndex cell = model.IndexOf(DataTable::kXColumn, 1);
  model.setData(cell, QStringLiteral("2"), Qt::EditRole);
  // The model already exists when the settings change. It has to read the caller's object at each
  // request; a copy or cached text would still give five decimals.
  settings.Decimals = 2;
  EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), u"2.00");
  settings.FixedDecPoint = false;
  EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), u"2");
}

}  // namespace
}  // namespace core
