// What the command line writes of a run beside its text outputs: the work file of
// --save-session, from the table, the fitted state, the samples and the results as printed.
#pragma once

#include <QString>
#include <QTextStream>
#include <vector>

#include "assay/assay_result.h"
#include "cli/cli_options.h"
#include "core/app_state.h"
#include "core/table/data_table.h"

namespace cli {

// The state of the run as the windows hold it.
workbench::WorkState RunState(const CliOptions& options,
                              const core::DataTable& table,
                              const core::AppState& fitted,
                              const std::vector<assay::SampleInput>& wells);

// Writes the work file of --save-session (nothing without it); false after a message on err
// when it cannot be written.
bool SaveSession(const CliOptions& options,
                 const workbench::WorkState& state,
                 const QString& results,
                 QTextStream& err);

// Writes bytes to path for the option named; false after a message on err when it cannot be.
bool WriteOutput(const QString& path, const QByteArray& bytes, const char* what, QTextStream& err);

}  // namespace cli
