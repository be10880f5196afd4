#include "core/message_boxes.h"

namespace core {

Message ErrorMessage(const QString& text) {
  return Message{QStringLiteral("错误"), text, MessageIcon::Error, MessageButtons::Ok};
}

}  // namespace core
