#include "ui/results/plot_legend_list.h"

#include <QPainter>
#include <QPixmap>

#include "workbench/picture/assay_plot.h"

namespace ui {

namespace {

constexpr int kSampleRole = Qt::UserRole;  // the sample's index, -1 for the other symbols
const QSize kSymbolSize(22, 16);

QIcon SymbolIcon(const workbench::LegendEntry& entry, const core::AppState& fitted) {
  QPixmap pixmap(kSymbolSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  workbench::DrawLegendSymbol(
      painter, entry, QPointF(kSymbolSize.width() / 2.0, kSymbolSize.height() / 2.0), fitted);
  return QIcon(pixmap);
}

}  // namespace

PlotLegendList::PlotLegendList(QWidget* parent) : QListWidget(parent) {
  setObjectName(QStringLiteral("PlotLegend"));
  setIconSize(kSymbolSize);
  setFont(workbench::AssayPlotFont());
  setSelectionMode(QAbstractItemView::SingleSelection);
  setToolTip(QStringLiteral("图中未标名称的样品; 单击选中它在样品结果中的行"));
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int sample = item->data(kSampleRole).toInt();
    if (sample >= 0) emit SampleClicked(sample);
  });
}

void PlotLegendList::Show(const std::vector<workbench::LegendEntry>& entries,
                          const core::AppState* fitted) {
  clear();
  if (fitted == nullptr) return;
  for (const workbench::LegendEntry& entry : entries) {
    auto* item = new QListWidgetItem(SymbolIcon(entry, *fitted), entry.Text, this);
    item->setData(kSampleRole, entry.Sample);
    item->setToolTip(entry.Text);
    if (entry.Sample < 0) item->setFlags(Qt::ItemIsEnabled);  // not a thing to pick
  }
  const std::optional<int> picked = m_picked;
  m_picked.reset();
  SetPicked(picked);
}

void PlotLegendList::SetPicked(std::optional<int> sample) {
  m_picked = sample;
  clearSelection();
  if (!sample) return;
  for (int row = 0; row < count(); ++row) {
    if (item(row)->data(kSampleRole).toInt() != *sample) continue;
    item(row)->setSelected(true);
    scrollToItem(item(row));
  }
}

}  // namespace ui
