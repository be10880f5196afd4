#include "core/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <utility>

#include "core/files/system_error.h"

namespace core {

namespace {

// Writes reach the system in blocks of this size: a plate run appends a few hundred bytes per
// plate.
constexpr qsizetype kBufferSize = 64 * 1024;

QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  if (slash < 0) return QByteArrayLiteral(".");
  return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// The file a chain of symbolic links ends at (the path itself when it is no link; the last name
// of a dangling link, where the new file goes).
QByteArray FollowLinks(QByteArray path) {
  for (int hop = 0; hop < 40; ++hop) {
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
    QByteArray target(static_cast<qsizetype>(status.st_size) + 256, '\0');
    const ssize_t length = ::readlink(path.constData(), target.data(), target.size());
    if (length <= 0 || length >= target.size()) return path;
    target.truncate(length);
    path = target.startsWith('/') ? target : FolderOf(path) + '/' + target;
  }
  return path;
}

bool IsSystemName(const QByteArray& path) {
  return path.startsWith("/dev/") || path.startsWith("/proc/");
}

// A fresh name beside the target, hidden (a folder of plates lists no file starting with a
// dot), so that the rename stays within one file system.
QByteArray TemporaryName(const QByteArray& target) {
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
  const QByteArray name = target.mid(slash + 1);
  return folder + '.' + name + '.' +
         QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
}

}  // namespace

AtomicFile::AtomicFile(QString path) : m_path(std::move(path)) {}

AtomicFile::~AtomicFile() {
  if (!m_committed) Discard();
}

bool AtomicFile::Fail(int error) {
  if (m_reason.isEmpty()) m_reason = SystemErrorText(error);
  return false;
}

bool AtomicFile::Open() {
  const QByteArray given = QFile::encodeName(m_path);
  m_target = FollowLinks(given);
  struct stat status {};
  const bool exists = ::stat(m_target.constData(), &status) == 0;
  if (IsSystemName(given) || IsSystemName(m_target) || (exists && !S_ISREG(status.st_mode))) {
    // By the name given: the system follows /dev/stdout to a pipe, which no path names.
    m_fd = ::open(given.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    return m_fd >= 0 || Fail(errno);
  }
  // The rename needs only the folder's permission: a file the user may not write stays as it is.
  if (exists && ::access(m_target.constData(), W_OK) != 0) return Fail(errno);
  for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
    m_temporary = TemporaryName(m_target);
    m_fd = ::open(m_temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd < 0 && errno != EEXIST) {
      m_temporary.clear();
      return Fail(errno);
    }
  }
  if (m_fd < 0) return Fail(EEXIST);
  if (exists && ::fchmod(m_fd, status.st_mode & 07777) != 0) return Fail(errno);
  return true;
}

bool AtomicFile::Write(QByteArrayView bytes) {
  if (m_fd < 0 || !m_reason.isEmpty()) return false;
  m_buffer.append(bytes.data(), bytes.size());
  return m_buffer.size() < kBufferSize || Flush();
}

bool AtomicFile::Flush() {
  qsizetype written = 0;
  while (written < m_buffer.size()) {
    const ssize_t got = ::write(m_fd, m_buffer.constData() + written,
                                static_cast<size_t>(m_buffer.size() - written));
    if (got < 0) {
      if (errno == EINTR) continue;
      m_buffer.clear();
      return Fail(errno);
    }
    written += got;
  }
  // The disk starts on each block at once, so that the sync at the end waits for the last few
  // only: a day of plates writes megabytes. A hint, where the file system takes it.
  if (!m_temporary.isEmpty()) ::sync_file_range(m_fd, m_flushed, written, SYNC_FILE_RANGE_WRITE);
  m_flushed += written;
  m_buffer.resize(0);  // its room kept for the next block
  return true;
}

FileWrite AtomicFile::Commit() {
  if (m_fd < 0) Fail(EBADF);
  if (m_reason.isEmpty() && Flush()) Finish();
  m_committed = m_reason.isEmpty();
  if (!m_committed) Discard();
  return {m_reason};
}

void AtomicFile::Finish() {
  const bool direct = m_temporary.isEmpty();
  // A terminal or a pipe cannot be synced, which loses nothing.
  if (::fdatasync(m_fd) != 0 && !(direct && (errno == EINVAL || errno == EROFS))) Fail(errno);
  const int fd = std::exchange(m_fd, -1);
  if (::close(fd) != 0 && errno != EINTR) Fail(errno);
  if (direct || !m_reason.isEmpty()) return;
  if (::rename(m_temporary.constData(), m_target.constData()) != 0) {
    Fail(errno);
    return;
  }
  m_temporary.clear();
  // The rename itself reaches the disk with its folder.
  const int folder = ::open(FolderOf(m_target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

void AtomicFile::Discard() {
  if (m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  if (!m_temporary.isEmpty()) ::unlink(m_temporary.constData());
  m_temporary.clear();
}

FileWrite WriteFileAtomically(const QString& path, QByteArrayView bytes) {
  AtomicFile file(path);
  if (!file.Open()) return {file.Reason()};
  file.Write(bytes);
  return file.Commit();
}

}  // namespace core
