#include "cli/session_output.h"

#include <QDateTime>

#include "cli/output_files.h"
#include "cli/picture_module.h"
#include "workbench/report/report_input.h"
#include "workbench/work_file/work_file.h"

namespace cli {

workbench::WorkState RunState(const CliOptions& options,
                              const core::DataTable& table,
                              const core::AppState& fitted,
                              const std::vector<assay::SampleInput>& wells) {
  workbench::WorkState state;
  state.Table = table;
  state.Calc = fitted;
  state.AssayFit = fitted;
  state.Limits = options.assay.settings;
  state.Wells = wells;
  state.QcNominals = options.session.qcNominals;
  state.Unit = options.assay.unit;
  state.Plate = options.session.plate;
  return state;
}

bool SaveSession(const CliOptions& options,
                 const workbench::WorkState& state,
                 const QString& results,
                 QTextStream& err) {
  if (options.session.savePath.isEmpty()) return true;
  return WriteOutputFile(QStringLiteral("the work file"), options.session.savePath,
                         workbench::WriteWorkFile(state, results, options.session.unknown,
                                                  QDateTime::currentDateTime()),
                         err);
}

bool WriteReport(const CliOptions& options,
                 const workbench::WorkState& state,
                 const assay::AssayResult& result,
                 const std::optional<plate::QcVerdict>& qcs,
                 QTextStream& err) {
  const SessionCliOptions& session = options.session;
  if (session.pdfPath.isEmpty()) return true;
  const bool saved = !session.savePath.isEmpty();
  const QString file = saved ? session.savePath : session.sessionPath;
  const bool unsaved =
      !saved && !file.isEmpty() && workbench::WorkStateKey(state) != session.stateKey;
  workbench::ReportInput input;
  input.Fit = &state.Calc;
  input.Result = &result;
  input.Qcs = qcs;
  input.QcSettings = options.plates.qc;
  input.Limits = state.Limits;
  input.Unit = state.Unit;
  input.Header = workbench::HeaderFor(file, unsaved);
  return WriteOutputFile(QStringLiteral("the report"), session.pdfPath, ReportPdf(input), err);
}

}  // namespace cli
