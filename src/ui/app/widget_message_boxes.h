// The message boxes of the running program: modal QMessageBoxes over the main window.
#pragma once

#include <QWidget>

#include "core/message_boxes.h"

namespace ui {

class WidgetMessageBoxes : public core::MessageBoxes {
 public:
  explicit WidgetMessageBoxes(QWidget* parent) : m_parent(parent) {}

  core::MessageAnswer Show(const core::Message& message) override;

 private:
  QWidget* m_parent;
};

// Message texts separate their lines with "\r\n" or a lone "\r"; a label breaks lines at "\n".
QString DisplayedMessageText(const QString& text);

}  // namespace ui
