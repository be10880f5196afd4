// The results window's numbers through its widgets: every number of a column with the same
// significant digits, the column lined up at its decimal points, the digits a setting kept in
// the settings file.
#include <gtest/gtest.h>

#include <QTest>

#include "catalogue/models.h"
#include "core/bench_table.h"
#include "ui/main/main_form_fixture.h"
#include "ui/results/assay_window.h"
#include "ui/test_files.h"

namespace ui {
namespace {

// The significant digits of a number written in fixed notation.
int SignificantDigits(const QString& text) {
  int digits = 0;
  bool leading = true;
  for (QChar c : text) {
    if (!c.isDigit() || (leading && c == u'0')) continue;
    leading = false;
    ++digits;
  }
  return digits;
}

class ResultsNumbersTest : public testing::MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    const core::DataTable table =
        core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
    form->TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
    form->ComboBox1->setCurrentIndex(testing::kFourParameterItem);
    form->MenuAssayResults->trigger();
    window = form->AssayResults();
    window->RegressClicked();
    ASSERT_EQ(window->ParameterTable->rowCount(), 4);
  }
  void TearDown() override { catalogue::ModelsStateInstance() = {}; }

  // The numbers of a column of the parameters as written, and as shown (padded to align).
  QStringList Written(const QString& column) const {
    QStringList texts;
    for (int r = 0; r < 4; ++r) texts << window->ParameterTable->Text(r, column);
    return texts;
  }
  // Where each number of a column has its decimal point, from the cell's right edge: the width
  // of its decimals and the room it leaves after them.
  QList<int> PointsFromTheRight(int column) const {
    const QFontMetrics metrics = window->ParameterTable->fontMetrics();
    QList<int> points;
    for (int r = 0; r < 4; ++r) {
      const QTableWidgetItem* item = window->ParameterTable->item(r, column);
      const QString text = item->text();
      points << metrics.horizontalAdvance(text.mid(text.indexOf(u'.'))) +
                    item->data(ShownTableWidget::kPaddingRole).toInt();
    }
    return points;
  }

  AssayWindow* window = nullptr;
};

TEST_F(ResultsNumbersTest, AColumnHasItsDigitsAndLinesUpAtTheDecimalPoint) {
  for (const QString& text : Written(QStringLiteral("标准误"))) {
    EXPECT_EQ(SignificantDigits(text), 6) << text.toStdString();
  }
  // Drawn with their decimal points in one line: the shorter decimals stop short of the edge.
  const QList<int> points = PointsFromTheRight(2);
  EXPECT_EQ(points.count(points.front()), points.size());
  EXPECT_GT(window->ParameterTable->item(2, 2)->data(ShownTableWidget::kPaddingRole).toInt(), 0);
  const QString range = window->ParameterTable->Text(1, QStringLiteral("95%置信区间"));
  EXPECT_TRUE(range.startsWith(u'[') && range.contains(QStringLiteral(", ")))
      << range.toStdString();
}

TEST_F(ResultsNumbersTest, TheDigitsAreASettingKeptInTheSettingsFile) {
  window->DigitsBox->setValue(4);
  for (const QString& text : Written(QStringLiteral("估计值"))) {
    EXPECT_EQ(SignificantDigits(text), 4) << text.toStdString();
  }
  EXPECT_EQ(window->StatusLine->text(), u"数字写作 4 位有效数字");
  ASSERT_TRUE(form->close());
  EXPECT_TRUE(testing::FileBytes(SettingsFile()).contains("SignificantDigits=4"));
}

}  // namespace
}  // namespace ui
