// The results picture's own commands, in its context menu and on its keys: copy the picture
// (Ctrl+C) or save it as PNG, SVG or PDF (by the file name's suffix), at the size it is shown or
// at a size chosen. Nothing without a fit.
#pragma once

#include <QAction>
#include <QObject>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

#include "ui/results/assay_plot_view.h"
#include "workbench/controller/controller.h"

namespace ui {

class PictureCommands : public QObject {
  Q_OBJECT

 public:
  // Both outlive the commands, which are the view's children.
  PictureCommands(AssayPlotView& view, workbench::Controller& controller);

  QAction* CopyAction;       // 复制图形(&C), Ctrl+C
  QAction* CopySizedAction;  // 按尺寸复制图形(&Z)...
  QAction* SaveAction;       // 保存图形(&S)...
  QAction* SaveSizedAction;  // 按尺寸保存图形(&T)...

  // The commands without their dialogs; false when there is no fit, or (after a message) when
  // the file cannot be written or its suffix is none of png, svg, pdf.
  bool Copy(QSize size);
  bool Save(const QString& path, QSize size);

  // The dialogs, replaceable by tests: the file to save to (empty: cancelled), and the size
  // (nothing: cancelled) starting from the one shown.
  std::function<QString()> AskSavePath;
  std::function<std::optional<QSize>(QSize shown)> AskSize;

 private:
  void ShowMenu(const QPoint& at);

  AssayPlotView& m_view;
  workbench::Controller& m_controller;
  QString m_folder;
};

}  // namespace ui
