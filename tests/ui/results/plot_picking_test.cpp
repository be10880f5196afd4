// The results picture and its rows, through the real widgets: a row selected in the samples'
// results makes its marker stand out and selects it in the legend; a click on a marker, or on a
// sample in the legend, selects its row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "catalogue/models.h"
#include "core/bench_table.h"
#include "ui/main/main_form_fixture.h"
#include "ui/results/assay_window.h"

namespace ui {
namespace {

class PlotPickingTest : public testing::MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    const core::DataTable table =
        core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
    form->TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
    form->ComboBox1->setCurrentIndex(testing::kFourParameterItem);
    form->MenuAssayResults->trigger();
    window = form->AssayResults();
    QString samples;
    for (int i = 0; i < 35; ++i)
      samples += QStringLiteral("U%1\t%2\n").arg(i + 1).arg(0.2 + 0.08 * i);
    window->PasteSamples(samples);
    window->RegressClicked();
    window->resize(1300, 900);
    QCoreApplication::processEvents();
    ASSERT_EQ(window->SampleResults->rowCount(), 35);
  }
  void TearDown() override { catalogue::ModelsStateInstance() = {}; }

  // The row alone, as a click selects it (selectRow follows the keys held).
  void Select(int row) {
    window->SampleResults->setCurrentCell(
        row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  int SelectedRow() const {
    const QList<QTableWidgetItem*> items = window->SampleResults->selectedItems();
    return items.isEmpty() ? -1 : items.front()->row();
  }

  AssayWindow* window = nullptr;
};

TEST_F(PlotPickingTest, ARowPicksItsMarkerAndAMarkerItsRow) {
  const workbench::AssayPlotLayout& layout = window->Plot->Layout();
  ASSERT_GT(layout.Marks.size(), 20u);
  const QImage before = window->Plot->Picture();
  const workbench::SampleMark mark = layout.Marks[7];
  Select(mark.Sample);
  EXPECT_NE(window->Plot->Picture(), before);  // the picked marker stands out

  // A marker clicked: its row is selected and shown.
  const workbench::SampleMark other = layout.Marks[20];
  QTest::mouseClick(window->Plot, Qt::LeftButton, {}, other.Centre);
  EXPECT_EQ(SelectedRow(), other.Sample);

  // A sample of the legend clicked: its row; the sample picked in the table selected there.
  PlotLegendList& legend = *window->PlotLegend;
  int listed = -1;
  for (int i = 0; i < legend.count() && listed < 0; ++i) {
    if (legend.item(i)->flags() & Qt::ItemIsSelectable) listed = i;
  }
  ASSERT_GE(listed, 0) << "no sample in the legend";
  QListWidgetItem* item = legend.item(listed);
  legend.scrollToItem(item);
  QTest::mouseClick(legend.viewport(), Qt::LeftButton, {}, legend.visualItemRect(item).center());
  const int sample = SelectedRow();
  ASSERT_GE(sample, 0);
  EXPECT_EQ(item->text().section(u' ', 0, 0), window->SampleResults->item(sample, 0)->text());
  Select(sample);
  EXPECT_TRUE(item->isSelected());
}

}  // namespace
}  // namespace ui
