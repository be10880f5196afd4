#include "cli/cli_run.h"

#include <QImage>

#include "assay/output/assay_json.h"
#include "cli/assay_output.h"
#include "cli/json_output.h"
#include "cli/table_input.h"
#include "core/curve/list_entries.h"
#include "core/fit/converged.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/message_boxes.h"
#include "core/plot/plot_painter.h"
#include "core/report/report.h"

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

}  // namespace

int RunCli(const CliOptions& options, QIODevice& source, QTextStream& out, QTextStream& err) {
  const TableInput input = ReadTable(source, options.excludedRows);
  if (!input.table) {
    err << input.error << Qt::endl;
    return kExitRejected;
  }
  const std::optional<std::vector<assay::SampleInput>> wells = ReadSampleWells(options.assay, err);
  if (!wells) return kExitRejected;
  core::AppState state;
  state.Inputs = options.inputs;
  state.CurveCode = core::CurveItems()[options.inputs.CurveItem].curveCode;
  state.Estimates = {options.upperMargin, options.lowerMargin, false};

  StreamMessageBoxes boxes(err);
  QImage picture;
  const core::RegressResult result = core::RegressCommand(state, *input.table, boxes, [&] {
    if (!options.plotPath.isEmpty()) picture = core::DrawCurve(state);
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
  if (!options.plotPath.isEmpty() && !picture.save(options.plotPath, "PNG")) {
    err << QStringLiteral("cannot write the picture to ") << options.plotPath << Qt::endl;
    return kExitRejected;
  }
  if (assayResult && !WriteSamplesCsv(options, *assayResult, err)) return kExitRejected;
  return core::Converged(state.FitResult) ? kExitOk : kExitNotConverged;
}

}  // namespace cli
