#include "core/files/system_error.h"

#include <cstring>

namespace core {

QString SystemErrorText(int error) {
  // strerror_r (GNU form): strerror's table without its shared buffer, for the worker threads.
  char buffer[256];
  return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

}  // namespace core
