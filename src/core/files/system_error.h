// The operating system's words for an errno value ("No such file or directory"), in the
// language of the environment's messages, for the messages that name a file and why it failed.
#pragma once

#include <QString>

namespace core {

QString SystemErrorText(int error);

}  // namespace core
