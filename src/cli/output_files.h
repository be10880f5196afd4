// The files the command line writes (--csv, --plot), each through the one writer: whole or not at
// all, a failure named with the file and the system's reason on standard error.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTextStream>

#include "core/files/atomic_file.h"

namespace cli {

// "cannot write the CSV to results.csv: No space left on device"; `what` is "the CSV", "the
// picture".
QString WriteFailureText(const QString& what, const QString& path, const core::FileWrite& write);

// The whole file; false after the message on err.
bool WriteOutputFile(const QString& what,
                     const QString& path,
                     QByteArrayView bytes,
                     QTextStream& err);

}  // namespace cli
