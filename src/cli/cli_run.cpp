#include "cli/cli_run.h"

#include <QFile>

#include "assay/output/assay_json.h"
#include "cli/assay_output.h"
#include "cli/background_culprit.h"
#include "cli/json_output.h"
#include "cli/output_files.h"
#include "cli/picture_module.h"
#include "cli/table_input.h"
#include "core/curve/list_entries.h"
#include "core/files/shown_text.h"
#include "core/fit/converged.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/message_boxes.h"
#include "core/report/report.h"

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

}  // namespace

int RunCli(const CliOptions& options, QTextStream& out, QTextStream& err) {
  const TableInput input = ReadInputTable(options);
  if (!input.table) {
    err << input.error << Qt::endl;
    return kExitRejected;
  }
  const std::optional<std::vector<assay::SampleInput>> wells =
      ReadSampleWells(options.assay, options.input.maxSize, err);
  if (!wells) return kExitRejected;
  core::AppState state;
  state.Inputs = options.inputs;
  state.CurveCode = core::CurveItems()[options.inputs.CurveItem].curveCode;
  state.Estimates = {options.upperMargin, options.lowerMargin, false};

  StreamMessageBoxes boxes(err, state.Inputs, *input.table);
  QByteArray picture;  // PNG
  const core::RegressResult result = core::RegressCommand(state, *input.table, boxes, [&] {
    if (!options.plotPath.isEmpty()) picture = DrawCurvePng(state);
  });
  if (!result.Fitted()) return kExitRejected;

  FitSummary summary{state.FitResult, options.upperMargin, options.lowerMargin, {}, {}};
  summary.xFromY = Convert(state, core::View::XFromY, options.xFromY);
  summary.yFromX = Convert(state, core::View::YFromX, options.yFromX);
  if (options.report) {
    QString report = core::RegressionReport(state);
    if (!options.crlf) report.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out << report;
  }
  const std::optional<assay::AssayResult> assayResult = EvaluateAssay(options, state, *wells);
  if (assayResult) WriteAssayReport(options, *assayResult, state, out);
  if (options.json) {
    out << JsonReport(state, summary,
                      [&](assay::JsonWriter& json) { assay::WriteAssayJson(json, *assayResult); });
  } else {
    WriteRows(out, summary.xFromY);
    WriteRows(out, summary.yFromX);
  }
  out.flush();
  if (!options.plotPath.isEmpty() &&
      !WriteOutputFile(QStringLiteral("the picture"), options.plotPath, picture, err))
    return kExitRejected;
  if (assayResult && !WriteSamplesCsv(options, *assayResult, err)) return kExitRejected;
  return core::Converged(state.FitResult) ? kExitOk : kExitNotConverged;
}

}  // namespace cli
