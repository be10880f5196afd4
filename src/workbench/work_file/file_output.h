// Every file the windows and the command line produce from a run (work files, recovery copies,
// reports, pictures, CSV) is written through this one function: whole or not at all. The bytes
// go into a temporary file beside the target, which is flushed, synced and renamed over it, so
// that a full disk or a folder without permission leaves the previous file as it was.
#pragma once

#include <QByteArray>
#include <QString>

namespace workbench {

// The operating system's reason when the file could not be written ("Permission denied"); empty
// when it was.
QString WriteWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace workbench
