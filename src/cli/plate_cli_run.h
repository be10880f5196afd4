// A plate run of the command line: every plate read, fitted and evaluated on its own, on every
// core, and the outputs written in the order the plates were named.
#pragma once

#include <QTextStream>

#include "cli/cli_options.h"

namespace cli {

// Runs the plates of options.plates; messages go to err, prefixed with their plate. Returns the
// exit status: 1 when the layout or a table cannot be read, when any plate failed or an output
// file cannot be written; 3 when a fit did not converge; 0 otherwise (2 for a picture asked of
// several plates).
int RunPlates(const CliOptions& options, QTextStream& out, QTextStream& err);

}  // namespace cli
