#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "core/files/system_error.h"

namespace cli {

QString CloseStandardOutput() {
  const bool failedBefore = std::ferror(stdout) != 0;
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int flushError = errno;
  errno = 0;
  // A file system that reports errors only on close (NFS) is heard here.
  const bool closed = std::fclose(stdout) == 0;
  const int closeError = errno;
  if (!flushed) return core::SystemErrorText(flushError);
  if (failedBefore) return QStringLiteral("write error");
  if (!closed && closeError != EBADF) return core::SystemErrorText(closeError);
  return {};
}

}  // namespace cli
