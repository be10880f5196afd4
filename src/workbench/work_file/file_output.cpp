#include "workbench/work_file/file_output.h"

#include <QSaveFile>

namespace workbench {

// Unbuffered, so that a short write (a full disk, a file size limit) shows in the count written:
// a buffered QSaveFile commits what its flush could not write.
QString WriteWholeFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  const qint64 written = file.write(bytes);
  if (written != bytes.size()) {
    const QString reason =
        written < 0 ? file.errorString()
                    : QStringLiteral("only %1 of %2 bytes could be written (the disk is full?)")
                          .arg(written)
                          .arg(bytes.size());
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace workbench
