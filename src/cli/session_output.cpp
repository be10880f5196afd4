#include "cli/session_output.h"

#include <QBuffer>
#include <QDateTime>

#include "workbench/report/report_pages.h"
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

QByteArray PngBytes(const QImage& picture) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return buffer.data();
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
  return WriteOutput(session.pdfPath, workbench::ReportPdf(input), "report", err);
}

}  // namespace cli
