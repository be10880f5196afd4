// One run of the command-line companion: the same reading, fit, report, lists and plot as the
// window, driven by the options instead of the widgets.
#pragma once

#include <QTextStream>

#include "cli/cli_options.h"

namespace cli {

enum ExitCode {
  kExitOk = 0,
  kExitRejected = 1,      // the table, the samples file or the fit driver rejected the data, an
                          // arithmetic fault, or an output file that cannot be written
  kExitUsage = 2,         // bad command line
  kExitNotConverged = 3,  // the fit did not converge; the results are still printed
};

// Runs the calculation on the table of options.inputPath (standard input for "-") and writes the
// requested outputs to out and every message to err. Returns the exit status.
int RunCli(const CliOptions& options, QTextStream& out, QTextStream& err);

}  // namespace cli
