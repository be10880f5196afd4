#include "cli/assay_output.h"

#include <QFile>

#include "assay/evaluate.h"
#include "assay/output/assay_report.h"
#include "assay/output/samples_csv.h"
#include "assay/samples/sample_rows.h"
#include "core/files/text_file.h"

namespace cli {

std::optional<std::vector<assay::SampleInput>> ReadSampleWells(const AssayCliOptions& options,
                                                               QTextStream& err) {
  if (options.samplesPath.isEmpty()) return std::vector<assay::SampleInput>{};
  const core::TextFile file = core::ReadTextFile(options.samplesPath);
  if (!file.Ok()) {
    err << QStringLiteral("cannot read ") << options.samplesPath << QStringLiteral(": ")
        << core::FileProblemText(file) << Qt::endl;
    return std::nullopt;
  }
  const assay::SampleRows rows =
      assay::ReadSampleRows(file.Decoded.Text, assay::SampleRowsSyntax::Text);
  if (rows.Error != assay::SampleRowError::None) {
    err << options.samplesPath << QStringLiteral(": ") << rows.ErrorText << Qt::endl;
    return std::nullopt;
  }
  return rows.Wells;
}

std::optional<assay::AssayResult> EvaluateAssay(const CliOptions& options,
                                                const core::AppState& fitted,
                                                const std::vector<assay::SampleInput>& wells) {
  const AssayCliOptions& a = options.assay;
  if (!options.json && !a.report && a.samplesPath.isEmpty() && a.csvPath.isEmpty()) {
    return std::nullopt;
  }
  return assay::Evaluate(fitted, a.settings, wells);
}

void WriteAssayReport(const CliOptions& options,
                      const assay::AssayResult& result,
                      const core::AppState& fitted,
                      QTextStream& out) {
  const AssayCliOptions& a = options.assay;
  const bool samplesAlone = !a.samplesPath.isEmpty() && !options.json && a.csvPath.isEmpty();
  if (!a.report && !samplesAlone) return;
  QString report = assay::AssayReport(result, fitted, a.settings);
  if (options.crlf) report.replace(u'\n', QStringLiteral("\r\n"));
  out << report;
}

bool WriteSamplesCsv(const CliOptions& options,
                     const assay::AssayResult& result,
                     QTextStream& err) {
  if (options.assay.csvPath.isEmpty()) return true;
  QFile file(options.assay.csvPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(assay::SamplesCsv(result)) < 0) {
    err << QStringLiteral("cannot write the CSV to ") << options.assay.csvPath << Qt::endl;
    return false;
  }
  return true;
}

}  // namespace cli
