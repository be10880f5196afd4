// The results window's picture: workbench::DrawAssayPlot painted at the widget's size, drawn anew
// when the size or the result changes; before the first fit a line that says what to do.
#pragma once

#include <QImage>
#include <QWidget>

#include "assay/assay_result.h"
#include "core/app_state.h"

namespace ui {

class AssayPlotView : public QWidget {
  Q_OBJECT

 public:
  explicit AssayPlotView(QWidget* parent = nullptr);

  // Both must outlive the view until the next call; nullptr for no fit. unit follows the X
  // axis's title.
  void SetResult(const core::AppState* fitted,
                 const assay::AssayResult* result,
                 const QString& unit = {});
  // What is shown now, at the widget's size.
  QImage Picture();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const core::AppState* m_fitted = nullptr;
  const assay::AssayResult* m_result = nullptr;
  QString m_unit;
  QImage m_picture;  // null when it must be drawn anew
};

}  // namespace ui
