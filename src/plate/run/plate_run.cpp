#include "plate/run/plate_run.h"

#include "assay/evaluate.h"
#include "assay/model_comparison.h"
#include "core/fit/curve_items.h"
#include "core/fit/fit_weights.h"
#include "core/fit/regress_command.h"
#include "core/table/data_preparation.h"

namespace plate {

namespace {

class RecordedMessages : public core::MessageBoxes {
 public:
  explicit RecordedMessages(std::vector<core::Message>& messages) : m_messages(messages) {}
  core::MessageAnswer Show(const core::Message& message) override {
    m_messages.push_back(message);
    return message.buttons == core::MessageButtons::YesNo ? core::MessageAnswer::Yes
                                                          : core::MessageAnswer::Ok;
  }

 private:
  std::vector<core::Message>& m_messages;
};

bool NamesRow(const QString& text, int row, core::Weighting weighting) {
  for (const QChar column : {QChar(u'X'), QChar(u'Y')}) {
    if (text == core::TransformFailedText(column, row) ||
        text == core::NumberFormatText(column, row))
      return true;
  }
  return text == core::WeightFailedText(weighting, row);
}

// A rejection that names a row of the standards table also names the row's well.
QString WithWell(const QString& text, const PlateContents& contents, core::Weighting weighting) {
  for (int row = 1; row <= static_cast<int>(contents.Standards.size()); ++row) {
    if (NamesRow(text, row, weighting))
      return text + QStringLiteral(" (row %1: %2)").arg(row).arg(StandardRowName(contents, row));
  }
  return text;
}

// Why the command fitted no curve: the message it ended with.
QString RejectionText(const PlateRun& run, const core::RegressResult& result) {
  if (result.Message.isEmpty()) return QStringLiteral("the standards gave no curve");
  return WithWell(result.Message, run.Contents, run.State.Inputs.Weight);
}

}  // namespace

PlateRun RunPlate(const PlateContents& contents, const PlateRunSettings& settings) {
  PlateRun run;
  run.Contents = contents;
  const PlateRead<core::DataTable> table = StandardsTable(contents);
  if (!table.Value) {
    run.Error = table.Error.Message();
    return run;
  }
  run.State.Estimates = {settings.UpperMargin, settings.LowerMargin, false};
  run.State.Inputs = PlateInputs(settings.Inputs, contents, settings.BlankBackground);
  run.State.CurveCode = core::CurveItems()[run.State.Inputs.CurveItem].curveCode;
  RecordedMessages boxes(run.Messages);
  const core::RegressResult result = core::RegressCommand(run.State, *table.Value, boxes);
  if (!result.Fitted()) {
    run.Error = RejectionText(run, result);
    return run;
  }
  run.Assay =
      assay::Evaluate(run.State, settings.Assay, contents.SampleInputs(),
                      settings.CompareModels ? assay::CompareModels(run.State) : std::nullopt);
  run.Qc = JudgeQcs(run.Assay.Samples, contents.QcNominals, settings.Qc);
  return run;
}

PlateRun RunPlateText(const QString& gridText,
                      const PlateLayout& layout,
                      const PlateTables& tables,
                      const PlateRunSettings& settings) {
  PlateRead<PlateCells> cells = ReadPlateCells(gridText);
  if (!cells.Value) {
    PlateRun run;
    run.Error = cells.Error.Message();
    return run;
  }
  return RunPlateCells(std::move(*cells.Value), layout, tables, settings);
}

PlateRun RunPlateCells(PlateCells cells,
                       const PlateLayout& layout,
                       const PlateTables& tables,
                       const PlateRunSettings& settings) {
  const PlateGrid grid = GridFromCells(std::move(cells), settings.Decimal);
  PlateRead<PlateContents> contents = BuildPlateContents(grid, layout, tables);
  if (!contents.Value) {
    PlateRun run;
    run.Error = contents.Error.Message();
    return run;
  }
  return RunPlate(*contents.Value, settings);
}

}  // namespace plate
