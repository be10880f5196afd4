// Message boxes for tests: every message is recorded and answered at once, never shown.
#pragma once

#include <vector>

#include "core/message_boxes.h"

namespace core::testing {

class RecordingMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const Message& message) override {
    shown.push_back(message);
    return message.buttons == MessageButtons::YesNo ? answer : MessageAnswer::Ok;
  }

  std::vector<Message> shown;
  MessageAnswer answer = MessageAnswer::Yes;  // the reply to Yes/No questions
};

}  // namespace core::testing
