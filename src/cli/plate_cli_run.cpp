#include "cli/plate_cli_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "assay/output/assay_json.h"
#include "assay/output/assay_report.h"
#include "cli/cli_run.h"
#include "cli/json_output.h"
#include "core/files/text_file.h"
#include "core/plot/plot_painter.h"
#include "core/report/report.h"
#include "plate/qc/qc_output.h"
#include "plate/reader/plate_source.h"
#include "plate/run/plate_batch.h"
#include "plate/run/plate_output.h"
#include "plate/run/plate_run.h"

namespace cli {

namespace {

// A file's text, decoded as every file a user gives us is (Windows-1252 names stay distinct).
std::optional<QString> ReadText(const QString& path) {
  core::TextFile file = core::ReadTextFile(path);
  if (!file.Ok()) return std::nullopt;
  return std::move(file.Decoded.Text);
}

// What the run shares: the layout, the tables and the settings of every plate.
struct PlateSetup {
  plate::PlateLayout layout;
  plate::PlateTables tables;
  plate::PlateRunSettings settings;
};

// A table read from its file (a header line allowed), or nothing after a message naming the
// file.
template <typename T, typename Reader>
std::optional<T> ReadFile(const QString& path, Reader read, QTextStream& err) {
  const std::optional<QString> text = ReadText(path);
  if (!text) {
    err << QStringLiteral("kalvora-calc-cli: cannot read ") << path << Qt::endl;
    return std::nullopt;
  }
  plate::PlateRead<T> value = read(*text);
  if (!value.Value) err << path << QStringLiteral(": ") << value.Error.Message() << Qt::endl;
  return value.Value;
}

std::optional<PlateSetup> ReadSetup(const CliOptions& options, QTextStream& err) {
  const PlateCliOptions& p = options.plates;
  PlateSetup setup;
  const auto layout = ReadFile<plate::PlateLayout>(p.layoutPath, plate::ReadPlateLayout, err);
  const auto standards = ReadFile<std::map<int, double>>(
      p.standardsPath, [](const QString& text) { return plate::ReadStandardsTable(text); }, err);
  if (!layout || !standards) return std::nullopt;
  setup.layout = *layout;
  setup.tables.Standards = *standards;
  if (!p.dilutionsPath.isEmpty()) {
    const auto dilutions = ReadFile<std::map<QString, double>>(
        p.dilutionsPath, [](const QString& text) { return plate::ReadDilutionTable(text); }, err);
    if (!dilutions) return std::nullopt;
    setup.tables.Dilutions = *dilutions;
  }
  if (!p.qcsPath.isEmpty()) {
    const auto qcs = ReadFile<std::map<QString, double>>(
        p.qcsPath, [](const QString& text) { return plate::ReadQcTable(text); }, err);
    if (!qcs) return std::nullopt;
    setup.tables.QcNominals = *qcs;
  }
  plate::PlateRunSettings& s = setup.settings;
  s.Inputs = options.inputs;
  // A typed background stands instead of the blanks.
  s.BlankBackground = p.blankBackground && !options.inputs.SubtractBackground;
  s.UpperMargin = options.upperMargin;
  s.LowerMargin = options.lowerMargin;
  s.Assay = options.assay.settings;
  s.Qc = p.qc;
  return setup;
}

// Every plate file: a folder's files in name order, without hidden ones.
QStringList PlateFiles(const QStringList& paths) {
  QStringList files;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isDir()) {
      files << path;
      continue;
    }
    const QDir dir(path);
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) files << dir.filePath(name);
  }
  return files;
}

// What one plate gives to each output, made on the thread that fitted it (the report, the JSON
// and the picture read the curve through that thread's catalogue state).
struct PlateOutput {
  QStringList messages;  // for standard error
  QString report;        // --report and --assay-report
  QString json;
  QString csv;
  QImage picture;
  bool failed = false;
  bool notConverged = false;
};

// One JSON object per line: each of the object's line breaks (never inside a string, where JSON
// escapes them) with the blanks around it becomes one blank.
QString OneLine(const QString& json) {
  QString line;
  line.reserve(json.size());
  const QString trimmed = json.trimmed();
  for (qsizetype i = 0; i < trimmed.size(); ++i) {
    if (trimmed[i] != u'\n') {
      line += trimmed[i];
      continue;
    }
    while (line.endsWith(u' ')) line.chop(1);
    while (i + 1 < trimmed.size() && trimmed[i + 1] == u' ') ++i;
    line += u' ';
  }
  return line + u'\n';
}

// The assay summary is the default output, without --json and --csv.
bool WantsSummary(const CliOptions& options) {
  return options.assay.report || (!options.json && options.assay.csvPath.isEmpty());
}

// The reports, as the single run writes them: the regression report and the assay summary with
// the QCs.
QString Reports(const CliOptions& options, const PlateSetup& setup, const plate::PlateRun& run) {
  QString text;
  if (options.report) text += core::RegressionReport(run.State);
  if (WantsSummary(options)) {
    if (!text.isEmpty()) text += QStringLiteral("\r\n");
    QString assayText = assay::AssayReport(run.Assay, run.State, setup.settings.Assay);
    if (run.Qc) assayText += u'\n' + plate::QcReport(*run.Qc, setup.settings.Qc);
    text += assayText.replace(u'\n', QStringLiteral("\r\n"));
  }
  if (!options.crlf) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return text;
}

PlateOutput RunOnePlate(const CliOptions& options,
                        const PlateSetup& setup,
                        const QString& file,
                        bool several) {
  PlateOutput output;
  const plate::PlateSource source = plate::ReadPlateSource(file, options.reader.choice);
  output.messages << source.Notes;
  plate::PlateRun run;
  if (source.GridText) {
    run = plate::RunPlateText(*source.GridText, setup.layout, setup.tables, setup.settings);
  } else {
    run.Error = source.Error;
  }
  // The rejection stands as run.Error, which names the well of a table row.
  for (const core::Message& message : run.Messages) {
    if (message.icon != core::MessageIcon::Error) output.messages << message.text;
  }
  if (!run.Fitted()) output.messages << run.Error;
  output.messages << plate::UnreadWellNotes(run.Contents);
  output.failed = !run.Fitted();
  output.notConverged = run.Fitted() && !run.Converged();
  output.csv = plate::PlateCsvRows(file, run);
  if (output.failed) {
    output.json = plate::PlateErrorJson(file, run.Error) + u'\n';
    if (options.report || WantsSummary(options))
      output.report = QStringLiteral("error: ") + run.Error + u'\n';
    return output;
  }
  output.report = Reports(options, setup, run);
  const FitSummary summary{run.State.FitResult, options.upperMargin, options.lowerMargin, {}, {}};
  output.json = JsonReport(run.State, summary, [&](assay::JsonWriter& json) {
    assay::WriteAssayJson(json, run.Assay);
    plate::WritePlateJson(json, file, run, setup.settings.Qc);
  });
  if (several) output.json = OneLine(output.json);
  if (!options.plotPath.isEmpty()) output.picture = core::DrawCurve(run.State);
  return output;
}

bool WriteCsv(const QString& path, const std::vector<PlateOutput>& outputs, QTextStream& err) {
  QString text = plate::PlateCsvHeader();
  for (const PlateOutput& output : outputs) text += output.csv;
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(QByteArray("\xEF\xBB\xBF") + text.toUtf8()) < 0) {
    err << QStringLiteral("cannot write the CSV to ") << path << Qt::endl;
    return false;
  }
  return true;
}

}  // namespace

int RunPlates(const CliOptions& options, QTextStream& out, QTextStream& err) {
  const std::optional<PlateSetup> setup = ReadSetup(options, err);
  if (!setup) return kExitRejected;
  const QStringList files = PlateFiles(options.plates.platePaths);
  if (files.isEmpty()) {
    err << QStringLiteral("kalvora-calc-cli: no plate files in ")
        << options.plates.platePaths.join(QStringLiteral(", ")) << Qt::endl;
    return kExitRejected;
  }
  const bool several = files.size() > 1;
  if (several && !options.plotPath.isEmpty()) {
    err << QStringLiteral("kalvora-calc-cli: --plot draws one plate's curve, not %1")
               .arg(files.size())
        << Qt::endl;
    return kExitUsage;
  }
  std::vector<PlateOutput> outputs(files.size());
  const int threads =
      options.plates.threads > 0 ? options.plates.threads : plate::HardwareThreads();
  plate::RunConcurrently(outputs.size(), threads, [&](std::size_t i) {
    outputs[i] = RunOnePlate(options, *setup, files[i], several);
  });

  bool failed = false, notConverged = false;
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const PlateOutput& output = outputs[i];
    for (const QString& message : output.messages)
      err << files[i] << QStringLiteral(": ") << message << Qt::endl;
    if (several && !output.report.isEmpty()) {
      out << QStringLiteral("Plate: ") << files[i] << (options.crlf ? "\r\n\r\n" : "\n\n");
    }
    out << output.report;
    if (options.json) out << output.json;
    if (several && !output.report.isEmpty()) out << (options.crlf ? "\r\n" : "\n");
    failed = failed || output.failed;
    notConverged = notConverged || output.notConverged;
  }
  out.flush();
  if (!options.assay.csvPath.isEmpty() && !WriteCsv(options.assay.csvPath, outputs, err))
    failed = true;
  if (!options.plotPath.isEmpty() && !outputs[0].failed &&
      !outputs[0].picture.save(options.plotPath, "PNG")) {
    err << QStringLiteral("cannot write the picture to ") << options.plotPath << Qt::endl;
    failed = true;
  }
  if (failed) return kExitRejected;
  return notConverged ? kExitNotConverged : kExitOk;
}

}  // namespace cli
