#include "ui/results/assay_plot_view.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace ui {

AssayPlotView::AssayPlotView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("AssayPlot"));
  setMinimumSize(240, 150);  // small screens give the samples' results the room first
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void AssayPlotView::SetResult(const core::AppState* fitted,
                              const assay::AssayResult* result,
                              int digits,
                              const QString& unit) {
  m_digits = digits;
  m_unit = unit;
  if (fitted != nullptr && result != nullptr) {
    m_fitted = *fitted;
    m_result = *result;
  } else {
    m_fitted.reset();
    m_result.reset();
    m_picked.reset();
  }
  Relayout();
}

void AssayPlotView::SetPicked(std::optional<int> sample) {
  if (sample == m_picked) return;
  m_picked = sample;
  m_picture = QImage();
  update();
}

void AssayPlotView::Relayout() {
  m_layout = m_result ? workbench::LayoutAssayPlot(*m_result, size(), m_digits)
                      : workbench::AssayPlotLayout{};
  m_picture = QImage();
  update();
  emit LaidOut();
}

QImage AssayPlotView::Picture() {
  if (m_picture.isNull() || m_picture.size() != size()) {
    if (m_fitted && m_result) {
      m_picture =
          workbench::DrawAssayPlot(*m_fitted, *m_result, size(), m_digits, m_unit, m_picked);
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

void AssayPlotView::resizeEvent(QResizeEvent*) { Relayout(); }

void AssayPlotView::mousePressEvent(QMouseEvent* event) {
  if (!m_result || event->button() != Qt::LeftButton) return;
  if (const std::optional<int> sample =
          workbench::SampleAt(m_layout, event->position().toPoint())) {
    emit SampleClicked(*sample);
  }
}

bool AssayPlotView::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && m_result) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<int> sample = workbench::SampleAt(m_layout, help->pos());
    if (sample) {
      QToolTip::showText(
          help->globalPos(),
          workbench::SampleName(m_result->Samples[static_cast<std::size_t>(*sample)], m_digits),
          this);
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace ui
