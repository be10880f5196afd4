// What the command line does with the assay options around a run: the sample wells read before
// the fit, the assay evaluated after it when any output asks for it, and its summary and CSV
// written.
#pragma once

#include <QTextStream>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "cli/cli_options.h"
#include "core/app_state.h"
#include "plate/qc/qc_results.h"

namespace cli {

// The wells of --samples (else the work file's, else none), a file of at most `limit` bytes;
// nothing after a message on err when the file cannot be read or has a bad line.
std::optional<std::vector<assay::SampleInput>> ReadSampleWells(const CliOptions& options,
                                                               qint64 limit,
                                                               QTextStream& err);
// Samples from --samples or the work file.
bool HasSamples(const CliOptions& options);

// The assay results when an output needs them (--json, --assay-report, samples, --csv,
// --save-session, --pdf).
std::optional<assay::AssayResult> EvaluateAssay(const CliOptions& options,
                                                const core::AppState& fitted,
                                                const std::vector<assay::SampleInput>& wells);

// The summary, when --assay-report asks for it or --samples has no other output; CR LF line
// ends with --crlf.
void WriteAssayReport(const CliOptions& options,
                      const assay::AssayResult& result,
                      const core::AppState& fitted,
                      QTextStream& out);

// The results CSV of --csv (plate/run/results_csv.h); false after a message on err when the file
// cannot be written.
bool WriteSamplesCsv(const CliOptions& options,
                     const assay::AssayResult& result,
                     const std::optional<plate::QcVerdict>& qcs,
                     QTextStream& err);

}  // namespace cli
