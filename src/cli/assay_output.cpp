#include "cli/assay_output.h"

#include "assay/evaluate.h"
#include "assay/output/assay_report.h"
#include "assay/samples/sample_rows.h"
#include "cli/output_files.h"
#include "core/files/shown_text.h"
#include "core/files/text_file.h"
#include "workbench/results/results_sheet.h"

namespace cli {

bool HasSamples(const CliOptions& options) {
  return !options.assay.samplesPath.isEmpty() ||
         (options.session.wells && !options.session.wells->empty());
}

std::optional<std::vector<assay::SampleInput>> ReadSampleWells(const CliOptions& all,
                                                               qint64 limit,
                                                               QTextStream& err) {
  const AssayCliOptions& options = all.assay;
  if (options.samplesPath.isEmpty())
    return all.session.wells.value_or(std::vector<assay::SampleInput>{});
  const QString shown = core::ShownText(options.samplesPath);
  const core::TextFile file = core::ReadTextFile(options.samplesPath, limit);
  if (!file.Ok()) {
    err << QStringLiteral("kalvora-calc-cli: cannot read %1: %2")
               .arg(shown, core::FileProblemText(file))
        << Qt::endl;
    return std::nullopt;
  }
  const assay::SampleRows rows =
      assay::ReadSampleRows(file.Decoded.Text, assay::SampleRowsSyntax::Text, all.input.decimal);
  if (rows.Error != assay::SampleRowError::None) {
    err << shown << QStringLiteral(": ") << core::ShownText(rows.ErrorText) << Qt::endl;
    return std::nullopt;
  }
  return rows.Wells;
}

std::optional<assay::AssayResult> EvaluateAssay(const CliOptions& options,
                                                const core::AppState& fitted,
                                                const std::vector<assay::SampleInput>& wells) {
  const AssayCliOptions& a = options.assay;
  if (!options.json && !a.report && !HasSamples(options) && a.csvPath.isEmpty() &&
      options.session.savePath.isEmpty() && options.session.pdfPath.isEmpty()) {
    return std::nullopt;
  }
  return assay::Evaluate(fitted, a.settings, wells);
}

void WriteAssayReport(const CliOptions& options,
                      const assay::AssayResult& result,
                      const core::AppState& fitted,
                      QTextStream& out) {
  const AssayCliOptions& a = options.assay;
  const bool samplesAlone = HasSamples(options) && !options.json && a.csvPath.isEmpty();
  if (!a.report && !samplesAlone) return;
  QString report = assay::AssayReport(result, fitted, a.settings);
  if (options.crlf) report.replace(u'\n', QStringLiteral("\r\n"));
  out << report;
}

bool WriteSamplesCsv(const CliOptions& options,
                     const assay::AssayResult& result,
                     const std::optional<plate::QcVerdict>& qcs,
                     QTextStream& err) {
  if (options.assay.csvPath.isEmpty()) return true;
  return WriteOutputFile(QStringLiteral("the CSV"), options.assay.csvPath,
                         plate::ResultsCsv(workbench::SheetRun(result, qcs, options.session.plate,
                                                               options.assay.unit)),
                         err);
}

}  // namespace cli
