#include "cli/cli_run.h"

#include <QFile>

#include "cli/assay_output.h"
#include "cli/background_culprit.h"
#include "cli/output_files.h"
#include "cli/picture_module.h"
#include "cli/session_output.h"
#include "cli/table_input.h"
#include "core/curve/list_entries.h"
#include "core/files/shown_text.h"
#include "core/fit/converged.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/message_boxes.h"
#include "core/report/report.h"
#include "plate/qc/qc_results.h"
#include "workbench/work_file/results_json.h"

namespace cli {
namespace {

// The window's message boxes become lines on standard error. A rejection that --background
// causes names it.
class StreamMessageBoxes : public core::MessageBoxes {
 public:
  StreamMessageBoxes(QTextStream& err, const core::CalcInputs& inputs, const core::DataTable& table)
      : m_err(err), m_inputs(inputs), m_table(table) {}
  core::MessageAnswer Show(const core::Message& message) override {
    m_err << (message.icon == core::MessageIcon::Error
                  ? NamingBackground(message.text, m_inputs, m_table)
                  : message.text)
          << Qt::endl;
    return message.buttons == core::MessageButtons::YesNo ? core::MessageAnswer::Yes
                                                          : core::MessageAnswer::Ok;
  }

 private:
  QTextStream& m_err;
  const core::CalcInputs& m_inputs;
  const core::DataTable& m_table;
};

// The table of FILE, or of standard input for "-".
TableInput ReadInputTable(const CliOptions& options) {
  if (options.inputPath == QLatin1String("-")) {
    QFile input;
    input.open(stdin, QIODevice::ReadOnly);
    return ReadTable(input, options.excludedRows, options.input.decimal, options.input.maxSize);
  }
  const core::TextFile file = core::ReadTextFile(options.inputPath, options.input.maxSize);
  if (!file.Ok()) {
    return {std::nullopt,
            QStringLiteral("kalvora-calc-cli: cannot read %1: %2")
                .arg(core::ShownText(options.inputPath), core::FileProblemText(file))};
  }
  return ReadTableText(file.Decoded.Text, options.excludedRows, options.input.decimal);
}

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
TableInput RunTable(const CliOptions& options) {
  if (!options.session.table || options.inputGiven) return ReadInputTable(options);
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

int RunCli(const CliOptions& options, QTextStream& out, QTextStream& err) {
  const TableInput input = RunTable(options);
  if (!input.table) {
    err << input.error << Qt::endl;
    return kExitRejected;
  }
  const std::optional<std::vector<assay::SampleInput>> wells =
      ReadSampleWells(options, options.input.maxSize, err);
  if (!wells) return kExitRejected;
  core::AppState state;
  state.Inputs = options.inputs;
  state.CurveCode = core::CurveItems()[options.inputs.CurveItem].curveCode;
  state.Estimates = {options.upperMargin, options.lowerMargin, options.session.askInitialParams};

  StreamMessageBoxes boxes(err, state.Inputs, *input.table);
  QByteArray picture;  // PNG
  const core::RegressResult result = core::RegressCommand(
      state, *input.table, boxes,
      [&] {
        if (!options.plotPath.isEmpty()) picture = DrawCurvePng(state);
      },
      options.session.initialParams);
  if (result.Outcome == core::RegressOutcome::Asking) {
    err << QStringLiteral(
               "kalvora-calc-cli: the initial parameters of %1 do not answer every "
               "question of the estimate step")
               .arg(core::ShownText(options.session.sessionPath))
        << Qt::endl;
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
  const bool written =
      (options.plotPath.isEmpty() ||
       WriteOutputFile(QStringLiteral("the picture"), options.plotPath, picture, err)) &&
      (!assayResult || WriteSamplesCsv(options, *assayResult, qcs, err)) &&
      SaveSession(options, run, results, err) &&
      (!assayResult || WriteReport(options, run, *assayResult, qcs, err));
  if (!written) return kExitRejected;
  return core::Converged(state.FitResult) ? kExitOk : kExitNotConverged;
}

}  // namespace cli
