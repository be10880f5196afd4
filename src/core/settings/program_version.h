// The program's version, set once in the top-level CMakeLists.txt (project VERSION) and shown by
// the window's About box and the command line's --version.
#pragma once

#include <QString>

namespace core {

QString ProgramVersion();

}  // namespace core
