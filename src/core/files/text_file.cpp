#include "core/files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "core/files/system_error.h"

namespace core {

namespace {

FileBytes Problem(FileProblem problem, qint64 limit, QString reason = QString()) {
  FileBytes read;
  read.Problem = problem;
  read.Reason = std::move(reason);
  read.Limit = limit;
  return read;
}

// Owns a descriptor, so that every way out of the read closes it.
class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return m_fd; }

 private:
  int m_fd;
};

QString SizeText(qint64 bytes) {
  constexpr qint64 kMiB = 1024 * 1024;
  if (bytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(bytes / kMiB);
  return QStringLiteral("%1 bytes").arg(bytes);
}

}  // namespace

FileBytes ReadFileBytes(const QString& path, qint64 limit) {
  return ReadLocalFile(QFile::encodeName(path), limit);
}

FileBytes ReadLocalFile(const QByteArray& localName, qint64 limit) {
  // Non-blocking, so that opening a named pipe returns at once; the check of its kind follows on
  // the open descriptor, where no rename can slip another file in between.
  const Descriptor file(::open(localName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    return Problem(error == ENOENT ? FileProblem::NotFound : FileProblem::Unreadable, limit,
                   SystemErrorText(error));
  }
  struct stat status {};
  if (::fstat(file.get(), &status) != 0) {
    return Problem(FileProblem::Unreadable, limit, SystemErrorText(errno));
  }
  if (!S_ISREG(status.st_mode)) return Problem(FileProblem::NotRegular, limit);
  if (status.st_size > limit) return Problem(FileProblem::TooLarge, limit);

  FileBytes read;
  read.Limit = limit;
  read.Bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
  qint64 filled = 0;
  while (true) {
    if (filled == read.Bytes.size()) {
      // The file grew after its size was taken: read on, in steps, up to one byte past the limit.
      if (filled > limit) return Problem(FileProblem::TooLarge, limit);
      read.Bytes.resize(static_cast<qsizetype>(std::min(limit + 1, filled * 2 + 4096)));
    }
    const ssize_t got = ::read(file.get(), read.Bytes.data() + filled,
                               static_cast<size_t>(read.Bytes.size() - filled));
    if (got < 0) {
      if (errno == EINTR) continue;
      return Problem(FileProblem::Unreadable, limit, SystemErrorText(errno));
    }
    if (got == 0) break;
    filled += got;
  }
  if (filled > limit) return Problem(FileProblem::TooLarge, limit);
  read.Bytes.truncate(static_cast<qsizetype>(filled));
  return read;
}

TextFile ReadTextFile(const QString& path, qint64 limit) {
  return ReadLocalTextFile(QFile::encodeName(path), limit);
}

TextFile ReadLocalTextFile(const QByteArray& localName, qint64 limit) {
  FileBytes bytes = ReadLocalFile(localName, limit);
  TextFile text;
  static_cast<FileRead&>(text) = bytes;
  if (bytes.Ok()) text.Decoded = DecodeText(bytes.Bytes);
  return text;
}

QString FileProblemText(const FileRead& read) {
  switch (read.Problem) {
    case FileProblem::None:
      return QString();
    case FileProblem::NotFound:
    case FileProblem::Unreadable:
      return read.Reason;
    case FileProblem::NotRegular:
      return QStringLiteral("not a regular file");
    case FileProblem::TooLarge:
      return QStringLiteral("larger than %1").arg(SizeText(read.Limit));
  }
  return QString();
}

QString FileProblemWords(const FileRead& read) {
  switch (read.Problem) {
    case FileProblem::NotRegular:
      return QStringLiteral("不是普通文件");
    case FileProblem::TooLarge:
      return QStringLiteral("大于 %1").arg(SizeText(read.Limit));
    default:
      return FileProblemText(read);
  }
}

}  // namespace core
