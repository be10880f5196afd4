#include "cli/output_files.h"

#include "core/files/shown_text.h"

namespace cli {

QString WriteFailureText(const QString& what, const QString& path, const core::FileWrite& write) {
  return QStringLiteral("kalvora-calc-cli: cannot write %1 to %2: %3")
      .arg(what, core::ShownText(path), write.Reason);
}

bool WriteOutputFile(const QString& what,
                     const QString& path,
                     QByteArrayView bytes,
                     QTextStream& err) {
  const core::FileWrite write = core::WriteFileAtomically(path, bytes);
  if (write.Ok()) return true;
  err << WriteFailureText(what, path, write) << Qt::endl;
  return false;
}

}  // namespace cli
