#include "cli/cli_run.h"

#include <QImage>

#include "cli/assay_output.h"
#include "cli/session_output.h"
#include "cli/table_input.h"
#include "core/curve/list_entries.h"
#include "core/fit/converged.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/message_boxes.h"
#include "core/plot/plot_painter.h"
#include "core/report/report.h"
#include "plate/qc/qc_results.h"
#include "workbench/work_file/results_json.h"

namespace cli {
namespace {

// The window's message boxes become lines on standard error.
class StreamMessageBoxes : public core::MessageBoxes {
 public:
  explicit StreamMessageBoxes(QTextStream& err) : m_err(err) {}
  core::MessageAnswer Show(const core::Message& message) override {
    m_err << message.text << Qt::endl;
    return message.buttons == core::MessageButtons::YesNo ? core::MessageAnswer::Yes
                                                          : core::MessageAnswer::Ok;
  }

 private:
  QTextStream& m_err;
};

// The entries of a list view, converted as the list converts them.
std::vector<core::ListRow> Convert(core::AppState& state,
                                   core::View list,
                                   const QStringList& args) {
  state.ViewMode = list;
  std::vector<core::ListRow> rows;
  for (const QString& argument : args) {
    const std::vector<core::ListRow> added = core::AddListEntries(state, argument);
    rows.insert(rows.end(), added.begin(), added.end());
  }
  return rows;
}

void WriteRows(QTextStream& out, const std::vector<core::ListRow>& rows) {
  for (const core::ListRow& row : rows) out << row.entry << '\t' << row.result << '\n';
}

// The table of the work file, with the rows --exclude names marked too; or the one read.
TableInput RunTable(const CliOptions& options, QIODevice& source) {
  if (!options.session.table || options.inputGiven) return ReadTable(source, options.excludedRows);
  core::DataTable table = *options.session.table;
  for (int row : options.excludedRows) {
    if (!table.IsExcluded(row)) table.ToggleExclusion(row);
  }
  return TableInput{table, {}};
}

std::optional<plate::QcVerdict> RunQcs(const CliOptions& options,
                                       const std::optional<assay::AssayResult>& result) {
  if (!result || options.session.qcNominals.empty()) return std::nullopt;
  return plate::JudgeQcs(result->Samples, options.session.qcNominals, options.plates.qc);
}

}  // namespace

int RunCli(const CliOptions& options, QIODevice& source, QTextStream& out, QTextStream& err) {
  const TableInput input = RunTable(options, source);
  if (!input.table) {
    err << input.error << Qt::endl;
    return kExitRejected;
  }
  const std::optional<std::vector<assay::SampleInput>> wells = ReadSampleWells(options, err);
  if (!wells) return kExitRejected;
  core::AppState state;
  state.Inputs = options.inputs;
  state.CurveCode = core::CurveItems()[options.inputs.CurveItem].curveCode;
  state.Estimates = {options.upperMargin, options.lowerMargin, options.session.askInitialParams};

  StreamMessageBoxes boxes(err);
  QImage picture;
  const core::RegressResult result = core::RegressCommand(
      state, *input.table, boxes,
      [&] {
        if (!options.plotPath.isEmpty()) picture = core::DrawCurve(state);
      },
      options.session.initialParams);
  if (result.Outcome == core::RegressOutcome::Asking) {
    err << QStringLiteral("the initial parameters of ") << options.session.sessionPath
        << QStringLiteral(" do not answer every question of the estimate step") << Qt::endl;
    return kExitRejected;
  }
  if (!result.Fitted()) return kExitRejected;
  state.InitialParams = options.session.initialParams;

  const std::vector<core::ListRow> xFromY = Convert(state, core::View::XFromY, options.xFromY);
  const std::vector<core::ListRow> yFromX = Convert(state, core::View::YFromX, options.yFromX);
  if (options.report) {
    QString report = core::RegressionReport(state);
    if (!options.crlf) report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out << report;
  }
  const std::optional<assay::AssayResult> assayResult = EvaluateAssay(options, state, *wells);
  const std::optional<plate::QcVerdict> qcs = RunQcs(options, assayResult);
  if (assayResult) WriteAssayReport(options, *assayResult, state, out);
  const QString results =
      assayResult ? workbench::ResultsJson(state, *assayResult, qcs, options.plates.qc) : QString();
  if (options.json) {
    out << results;
  } else {
    WriteRows(out, xFromY);
    WriteRows(out, yFromX);
  }
  out.flush();
  const workbench::WorkState run = RunState(options, *input.table, state, *wells);
  const bool written = (options.plotPath.isEmpty() ||
                        WriteOutput(options.plotPath, PngBytes(picture), "picture", err)) &&
                       (!assayResult || WriteSamplesCsv(options, *assayResult, qcs, err)) &&
                       SaveSession(options, run, results, err) &&
                       (!assayResult || WriteReport(options, run, *assayResult, qcs, err));
  if (!written) return kExitRejected;
  return core::Converged(state.FitResult) ? kExitOk : kExitNotConverged;
}

}  // namespace cli
