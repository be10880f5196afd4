// The results window's picture: workbench::DrawAssayPlot painted at the widget's size, laid out
// and drawn anew when the size or the result changes; before the first fit a line that says what
// to do. A click on a sample's marker or name picks it (the window selects its row), and the
// sample picked in the table stands out; a marker's tooltip names its sample.
#pragma once

#include <QImage>
#include <QWidget>
#include <optional>

#include "assay/assay_result.h"
#include "core/app_state.h"
#include "workbench/picture/assay_plot.h"

namespace ui {

class AssayPlotView : public QWidget {
  Q_OBJECT

 public:
  explicit AssayPlotView(QWidget* parent = nullptr);

  // The view keeps copies: a resize lays the picture out again while the session's own result
  // may already be another. nullptr for no fit; unit follows the X axis's title.
  void SetResult(const core::AppState* fitted,
                 const assay::AssayResult* result,
                 int digits,
                 const QString& unit = {});
  void SetPicked(std::optional<int> sample);
  // What is shown now, at the widget's size.
  QImage Picture();
  // The layout of what is shown (empty before the first fit): its samples' places and legend.
  const workbench::AssayPlotLayout& Layout() const { return m_layout; }

 signals:
  void SampleClicked(int sample);
  // The picture was laid out anew: the legend's entries may have changed.
  void LaidOut();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Relayout();

  std::optional<core::AppState> m_fitted;
  std::optional<assay::AssayResult> m_result;
  std::optional<int> m_picked;
  int m_digits = 0;  // of the picture's numbers (workbench/results/shown_numbers.h)
  QString m_unit;
  workbench::AssayPlotLayout m_layout;
  QImage m_picture;  // null when it must be drawn anew
};

}  // namespace ui
