#include "core/table/data_table_model.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontMetrics>

#include "core/table/cell_appearance.h"

namespace core {
namespace {

struct LookCase {
  const char* text;
  bool fixed;
  CellKind kind;
  const char* shown;
  bool right;
};

TEST(CellAppearanceTest, NumbersAndOtherTexts) {
  const LookCase cases[] = {
      {"1.5", true, CellKind::Number, "1.50000", true},
      {"1.5", false, CellKind::Number, "1.5", false},
      {" 2", true, CellKind::Number, "2.00000", true},
      {"2 ", true, CellKind::Number, "2.00000", true},
      {" abc ", true, CellKind::NotNumber, "abc", false},
      {"  ", true, CellKind::Blank, "  ", false},
  };
  Preferences settings;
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
  EXPECT_EQ(model.rowCount(), 127);
  EXPECT_EQ(model.columnCount(), 2);
  EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), u"X (浓度/剂量)");
  EXPECT_EQ(model.headerData(126, Qt::Vertical, Qt::DisplayRole).toString(), u"127");

  const QModelIndex cell = model.IndexOf(DataTable::kYColumn, 5);
  ASSERT_TRUE(model.setData(cell, QStringLiteral("1.5"), Qt::EditRole));
  EXPECT_EQ(model.Table().Cell(DataTable::kYColumn, 5), u"1.5");
  EXPECT_EQ(model.data(cell, Qt::EditRole).toString(), u"1.5");
  EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), u"1.50000");
  EXPECT_EQ(model.data(cell, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  EXPECT_TRUE(model.data(cell, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

  model.setData(cell, QStringLiteral("abc"), Qt::EditRole);
  EXPECT_EQ(model.data(cell, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

  model.Modify([](DataTable& table) { table.ToggleExclusion(5); });
  EXPECT_EQ(model.headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), u"5   ×");
}

TEST(DataTableModelTest, RepaintFollowsTheSettings) {
  Preferences settings;
  DataTableModel model(settings);
  const QModelIndex cell = model.IndexOf(DataTable::kXColumn, 1);
  model.setData(cell, QStringLiteral("2"), Qt::EditRole);
  settings.Decimals = 2;
  EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), u"2.00");
  settings.FixedDecPoint = false;
  EXPECT_EQ(model.data(cell, Qt::DisplayRole).toString(), u"2");
}

TEST(DataTableModelTest, FixedNumberRoleGivesTheValueOfFixedFormatNumbersOnly) {
  Preferences settings;
  DataTableModel model(settings);
  const QModelIndex number = model.IndexOf(DataTable::kXColumn, 1);
  const QModelIndex text = model.IndexOf(DataTable::kXColumn, 2);
  model.setData(number, QStringLiteral(" -1.5e12 "), Qt::EditRole);
  model.setData(text, QStringLiteral("1e12x"), Qt::EditRole);
  EXPECT_EQ(model.data(number, DataTableModel::kFixedNumberRole).toDouble(), -1.5e12);
  EXPECT_FALSE(model.data(text, DataTableModel::kFixedNumberRole).isValid());
  EXPECT_FALSE(model.data(model.IndexOf(DataTable::kXColumn, 3), DataTableModel::kFixedNumberRole)
                   .isValid());
  settings.FixedDecPoint = false;  // the typed text is shown then
  EXPECT_FALSE(model.data(number, DataTableModel::kFixedNumberRole).isValid());
}

// A font in which every character has the same advance, so that widths count characters.
QFontMetrics MonospaceMetrics() {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(12);
  return QFontMetrics(font);
}

struct FitCase {
  double value;
  int decimals;
  int characters;  // the width of the cell in characters
  const char* shown;
};

TEST(NumberTextInWidthTest, FixedTextWhenItFitsOtherwiseExponentForm) {
  const QFontMetrics metrics = MonospaceMetrics();
  ASSERT_EQ(metrics.horizontalAdvance(QStringLiteral("-.E+")),
            metrics.horizontalAdvance(QStringLiteral("0000")));
  const FitCase cases[] = {
      {1.5, 5, 15, "1.50000"},
      {123456789.125, 5, 15, "123456789.12500"},  // exactly the width
      {1234567890.125, 5, 15, "1.23457E+09"},     // one character too wide
      {1e12, 5, 15, "1.00000E+12"},
      {-1e12, 5, 15, "-1.00000E+12"},
      {1e12, 10, 15, "1.000000000E+12"},  // as many decimals as fit
      {-1.2345e-300, 18, 12, "-1.2345E-300"},
      {6.02e23, 2, 4, "6E+23"},  // nothing fits: the shortest form
      {0, 5, 3, "0E+00"},
  };
  for (const FitCase& c : cases) {
    const int width = metrics.horizontalAdvance(QString(c.characters, u'0'));
    EXPECT_EQ(NumberTextInWidth(c.value, c.decimals, width, metrics).toStdString(), c.shown)
        << c.value << " in " << c.characters;
  }
}

}  // namespace
}  // namespace core
