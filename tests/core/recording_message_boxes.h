// Message boxes for tests: every message is recorded and answered at once, never shown.
#pragma once

#include <vector>

#include "core/message_boxes.h"

namespace core::testing {

class RecordingMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const Message& message) override {
    shown.push_back(message);
    switch (message.buttons) {
      case MessageButtons::YesNo:
        return answer;
      case MessageButtons::SaveDiscardCancel:
        return choice;
      case MessageButtons::Ok:
        break;
    }
    return MessageAnswer::Ok;
  }

  std::vector<Message> shown;
  MessageAnswer answer = MessageAnswer::Yes;      // the reply to Yes/No questions
  MessageAnswer choice = MessageAnswer::Discard;  // to Save/Discard/Cancel
};

}  // namespace core::testing
