// Writing a file the program produces (CSV, layouts, pictures, reports, work files, settings):
// whole or not at all. The bytes go into a temporary file beside the target, which is flushed,
// synced to the disk and then renamed over the target, so that a full disk, a file size limit or
// a crash midway leaves the previous file as it was (the temporary file is removed). A symbolic
// link is followed: the file it names is replaced, the link stays; a new file gets the usual
// permissions (0666 less the umask), a replaced one keeps its own.
//
// A target that exists but is not a regular file (a terminal, /dev/null, a named pipe), and any
// name under /dev or /proc (/dev/stdout), cannot be replaced: it is written directly, every write
// and the final flush checked all the same.
#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace core {

// What went wrong, in the operating system's words ("No space left on device"); empty when the
// file was written.
struct FileWrite {
  QString Reason;
  bool Ok() const { return Reason.isEmpty(); }
};

// A file written in pieces (a plate run's CSV, plate by plate) and put in place by Commit. Once a
// step fails, the later ones do nothing and Commit reports the first failure. Destroying the
// object before a successful Commit discards what was written.
class AtomicFile {
 public:
  explicit AtomicFile(QString path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file (or opens the special file); false when it cannot be.
  bool Open();
  // Appends the bytes (buffered: a failure may show only at a later Write or at Commit).
  bool Write(QByteArrayView bytes);
  // Flushes, syncs and renames the file into place.
  FileWrite Commit();
  // The first failure so far.
  const QString& Reason() const { return m_reason; }

 private:
  bool Fail(int error);
  bool Flush();
  void Finish();
  void Discard();

  QString m_path;
  QByteArray m_target;     // the file to replace, links followed (local 8-bit)
  QByteArray m_temporary;  // empty when writing directly
  QByteArray m_buffer;
  off_t m_flushed = 0;  // bytes handed to the system so far
  int m_fd = -1;
  bool m_committed = false;
  QString m_reason;
};

// The whole file in one call.
FileWrite WriteFileAtomically(const QString& path, QByteArrayView bytes);

}  // namespace core
