// Every message the application shows goes through this interface, so that the logic can run
// (and be tested) without a display: the window installs boxes that show modal dialogs, tests
// install a recorder that answers them.
#pragma once

#include <QString>

namespace core {

enum class MessageIcon { None, Error, Question };
enum class MessageButtons { Ok, YesNo, SaveDiscardCancel };  // the last: 保存, 不保存, 取消
enum class MessageAnswer { Ok, Yes, No, Save, Discard, Cancel };

struct Message {
  QString caption;
  QString text;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
};

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer Show(const Message& message) = 0;
};

// The error box of the conventions: caption "错误", error icon, OK.
Message ErrorMessage(const QString& text);

}  // namespace core
