#include "ui/app/widget_message_boxes.h"

#include <QMessageBox>
#include <QPushButton>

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
  if (message.buttons == core::MessageButtons::SaveDiscardCancel) {
    QPushButton* save = box.addButton(QStringLiteral("保存(&S)"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("不保存(&N)"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.exec();
    if (box.clickedButton() == save) return core::MessageAnswer::Save;
    return box.clickedButton() == discard ? core::MessageAnswer::Discard
                                          : core::MessageAnswer::Cancel;
  }
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
  return core::MessageAnswer::Ok;
}

}  // namespace ui
