#include "ui/results/assay_plot_view.h"

#include <QPainter>

#include "workbench/results/assay_plot.h"

namespace ui {

AssayPlotView::AssayPlotView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AssayPlot"));
  setMinimumSize(240, 150);  // small screens give the samples' results the room first
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AssayPlotView::SetResult(const core::AppState* fitted, const assay::AssayResult* result) {
  m_fitted = fitted;
  m_result = result;
  m_picture = QImage();
  update();
}

QImage AssayPlotView::Picture() {
  if (m_picture.isNull() || m_picture.size() != size()) {
    if (m_fitted != nullptr && m_result != nullptr) {
      m_picture = workbench::DrawAssayPlot(*m_fitted, *m_result, size());
    } else {
      m_picture = QImage(size(), QImage::Format_RGB32);
      m_picture.fill(Qt::white);
      QPainter painter(&m_picture);
      painter.setFont(workbench::AssayPlotFont());
      painter.setPen(Qt::darkGray);
      painter.drawText(m_picture.rect().adjusted(20, 20, -20, -20),
                       Qt::AlignCenter | Qt::TextWordWrap,
                       QStringLiteral("回归之后, 这里显示标准曲线、标准品、LLOQ/ULOQ 和样品"));
    }
  }
  return m_picture;
}

void AssayPlotView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Picture());
}

void AssayPlotView::resizeEvent(QResizeEvent*) { m_picture = QImage(); }

}  // namespace ui
