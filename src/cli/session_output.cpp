#include "cli/session_output.h"

#include <QDateTime>

#include "workbench/work_file/file_output.h"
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

bool WriteOutput(const QString& path, const QByteArray& bytes, const char* what, QTextStream& err) {
  const QString reason = workbench::WriteWholeFile(path, bytes);
  if (reason.isEmpty()) return true;
  err << QStringLiteral("cannot write the %1 to %2: %3").arg(QLatin1String(what), path, reason)
      << Qt::endl;
  return false;
}

bool SaveSession(const CliOptions& options,
                 const workbench::WorkState& state,
                 const QString& results,
                 QTextStream& err) {
  if (options.session.savePath.isEmpty()) return true;
  return WriteOutput(options.session.savePath,
                     workbench::WriteWorkFile(state, results, options.session.unknown,
                                              QDateTime::currentDateTime()),
                     "work file", err);
}

}  // namespace cli
