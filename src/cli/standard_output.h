// The end of a run: what the program wrote to standard output must have arrived. A full disk, a
// closed pipe or /dev/full shows only when the buffer is flushed or the stream closed; as the
// core utilities do, such a failure is a message and exit status 1, never a silent success.
#pragma once

#include <QString>

namespace cli {

// Flushes and closes standard output; the system's words for a failure, empty when all of it
// was written. Nothing may write to standard output afterwards.
QString CloseStandardOutput();

}  // namespace cli
