// What the command line writes of a run beside its text outputs: the work file of
// --save-session, from the table, the fitted state, the samples and the results as printed.
#pragma once

#include <QString>
#include <QTextStream>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "cli/cli_options.h"
#include "core/app_state.h"
#include "core/table/data_table.h"
#include "plate/qc/qc_results.h"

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

// Writes the report of --pdf (nothing without it): its header names the work file written by
// --save-session, else the one --session read (marked unsaved when the run differs from it).
// False after a message on err when it cannot be written.
bool WriteReport(const CliOptions& options,
                 const workbench::WorkState& state,
                 const assay::AssayResult& result,
                 const std::optional<plate::QcVerdict>& qcs,
                 QTextStream& err);

}  // namespace cli
