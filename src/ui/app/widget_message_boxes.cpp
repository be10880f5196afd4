#include "ui/app/widget_message_boxes.h"

#include <QMessageBox>

namespace ui {

namespace {

QMessageBox::Icon IconOf(core::MessageIcon icon) {
  switch (icon) {
    case core::MessageIcon::Error:
      return QMessageBox::Critical;
    case core::MessageIcon::Question:
      return QMessageBox::Question;
    case core::MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

QString DisplayedMessageText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
  return shown;
}

core::MessageAnswer WidgetMessageBoxes::Show(const core::Message& message) {
  QMessageBox box(IconOf(message.icon), message.caption, DisplayedMessageText(message.text),
                  QMessageBox::NoButton, m_parent);
  box.setTextFormat(Qt::PlainText);
  if (message.buttons == core::MessageButtons::YesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes ? core::MessageAnswer::Yes : core::MessageAnswer::No;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return core::MessageAnswer::Ok;
}

}  // namespace ui
