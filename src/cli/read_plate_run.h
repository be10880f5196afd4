// --read-plate: the blocks of a reader's export listed, or written as one JSON object.
#pragma once

#include <QTextStream>

#include "cli/cli_options.h"

namespace cli {

// Exit status 0, or 1 when the file cannot be read or holds no plate grid (the reason on err).
int RunReadPlate(const CliOptions& options, QTextStream& out, QTextStream& err);

}  // namespace cli
