#include "cli/plate_cli_run.h"

#include <QFile>
#include <QFileInfo>

#include "assay/output/assay_json.h"
#include "assay/output/assay_report.h"
#include "assay/output/fit_json.h"
#include "cli/background_culprit.h"
#include "cli/cli_run.h"
#include "cli/output_files.h"
#include "cli/picture_module.h"
#include "core/files/atomic_file.h"
#include "core/files/folder_files.h"
#include "core/files/shown_text.h"
#include "core/files/text_file.h"
#include "core/report/report.h"
#include "plate/qc/qc_output.h"
#include "plate/reader/plate_source.h"
#include "plate/run/plate_batch.h"
#include "plate/run/plate_output.h"
#include "plate/run/plate_run.h"

namespace cli {

namespace {

// A plate's file: the name the file system knows (which need not be UTF-8) and the one the
// outputs show.
struct PlateFile {
  QByteArray LocalPath;
  QString Shown;
};

// What the run shares: the layout, the tables and the settings of every plate.
struct PlateSetup {
  plate::PlateLayout layout;
  plate::PlateTables tables;
  plate::PlateRunSettings settings;
};

// A file's text, or nothing after a message naming the file and why.
std::optional<QString> ReadInputText(const QString& path, qint64 limit, QTextStream& err) {
  core::TextFile file = core::ReadTextFile(path, limit);
  if (file.Ok()) return std::move(file.Decoded.Text);
  err << QStringLiteral("kalvora-calc-cli: cannot read %1: %2")
             .arg(core::ShownText(path), core::FileProblemText(file))
      << Qt::endl;
  return std::nullopt;
}

// A table read from its file (a header line allowed), or nothing after a message naming the
// file.
template <typename T, typename Reader>
std::optional<T> ReadFile(const QString& path, qint64 limit, Reader read, QTextStream& err) {
  const std::optional<QString> text = ReadInputText(path, limit, err);
  if (!text) return std::nullopt;
  plate::PlateRead<T> value = read(*text);
  if (!value.Value) {
    err << core::ShownText(path) << QStringLiteral(": ") << core::ShownText(value.Error.Message())
        << Qt::endl;
  }
  return value.Value;
}

// The file a problem of the layout with its tables lies in: a level without its concentration
// in the standards, a QC without its nominal in the QC table (or the layout, without one).
QString FileAtFault(const plate::PlateTextError& error, const PlateCliOptions& p) {
  if (error.Issue == plate::PlateIssue::LevelWithoutConcentration) return p.standardsPath;
  if (error.Issue == plate::PlateIssue::QcWithoutNominal && !p.qcsPath.isEmpty()) return p.qcsPath;
  return p.layoutPath;
}

// The assay summary is the default output, without --json and --csv.
bool WantsSummary(const CliOptions& options) {
  return options.assay.report || (!options.json && options.assay.csvPath.isEmpty());
}

bool WantsReport(const CliOptions& options) { return options.report || WantsSummary(options); }

std::optional<PlateSetup> ReadSetup(const CliOptions& options, QTextStream& err) {
  const PlateCliOptions& p = options.plates;
  const qint64 limit = options.input.maxSize;
  const plate::TableReading reading(plate::TableHeader::Allowed, options.input.decimal);
  PlateSetup setup;
  const auto layout =
      ReadFile<plate::PlateLayout>(p.layoutPath, limit, plate::ReadPlateLayout, err);
  const auto standards = ReadFile<std::map<int, double>>(
      p.standardsPath, limit,
      [&](const QString& text) { return plate::ReadStandardsTable(text, reading); }, err);
  if (!layout || !standards) return std::nullopt;
  setup.layout = *layout;
  setup.tables.Standards = *standards;
  if (!p.dilutionsPath.isEmpty()) {
    const auto dilutions = ReadFile<std::map<QString, double>>(
        p.dilutionsPath, limit,
        [&](const QString& text) { return plate::ReadDilutionTable(text, reading); }, err);
    if (!dilutions) return std::nullopt;
    setup.tables.Dilutions = *dilutions;
  }
  if (!p.qcsPath.isEmpty()) {
    const auto qcs = ReadFile<std::map<QString, double>>(
        p.qcsPath, limit, [&](const QString& text) { return plate::ReadQcTable(text, reading); },
        err);
    if (!qcs) return std::nullopt;
    setup.tables.QcNominals = *qcs;
  }
  // What the layout and its tables say of every plate is said once, under the file at fault.
  if (const plate::PlateTextError wrong = plate::CheckLayoutTables(setup.layout, setup.tables);
      wrong.Issue != plate::PlateIssue::None) {
    err << core::ShownText(FileAtFault(wrong, p)) << QStringLiteral(": ")
        << core::ShownText(wrong.Message()) << Qt::endl;
    return std::nullopt;
  }
  plate::PlateRunSettings& s = setup.settings;
  s.Inputs = options.inputs;
  // A typed background stands instead of the blanks.
  s.BlankBackground = p.blankBackground && !options.inputs.SubtractBackground;
  s.UpperMargin = options.upperMargin;
  s.LowerMargin = options.lowerMargin;
  s.Assay = options.assay.settings;
  s.Qc = p.qc;
  s.Decimal = options.input.decimal;
  s.CompareModels = options.json || WantsSummary(options);
  return setup;
}

// Every plate file: a folder's files in the order of their names' bytes, without hidden ones
// (their names need not be UTF-8); nothing after a message when a folder cannot be read.
std::optional<std::vector<PlateFile>> PlateFiles(const QStringList& paths, QTextStream& err) {
  std::vector<PlateFile> files;
  for (const QString& path : paths) {
    if (!QFileInfo(path).isDir()) {
      files.push_back({QFile::encodeName(path), core::ShownText(path)});
      continue;
    }
    core::FolderListing listing = core::ListFolderFiles(QFile::encodeName(path));
    if (!listing.Ok()) {
      err << QStringLiteral("kalvora-calc-cli: cannot read the folder %1: %2")
                 .arg(core::ShownText(path), listing.Reason)
          << Qt::endl;
      return std::nullopt;
    }
    for (core::FolderFile& file : listing.Files)
      files.push_back({std::move(file.LocalPath), std::move(file.Shown)});
  }
  return files;
}

// What one plate gives to the outputs asked for, made on the thread that fitted it (the report,
// the JSON and the picture read the curve through that thread's catalogue state).
struct PlateOutput {
  QStringList messages;  // for standard error
  QString report;        // --report and --assay-report
  QString json;
  QByteArray csv;      // UTF-8, made on the worker
  QByteArray picture;  // PNG, when the plate was drawn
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

// A plate's grid from its file (a plate text or a reader's export), run; the notes on the block
// chosen go to notes.
plate::PlateRun RunPlateFile(const CliOptions& options,
                             const PlateSetup& setup,
                             const PlateFile& file,
                             QStringList& notes) {
  plate::PlateSource source = plate::PlateSourceOf(
      core::ReadLocalFile(file.LocalPath, options.input.maxSize), options.reader.choice);
  notes << source.Notes;
  if (!source.GridText) {
    plate::PlateRun run;
    run.Error = source.Error;
    return run;
  }
  plate::PlateRun run = source.Cells ? plate::RunPlateCells(std::move(*source.Cells), setup.layout,
                                                            setup.tables, setup.settings)
                                     : plate::RunPlateText(*source.GridText, setup.layout,
                                                           setup.tables, setup.settings);
  if (!run.Fitted() && options.inputs.SubtractBackground && !run.Contents.Standards.empty()) {
    if (const auto table = plate::StandardsTable(run.Contents); table.Value)
      run.Error = NamingBackground(run.Error, run.State.Inputs, *table.Value);
  }
  return run;
}

PlateOutput RunOnePlate(const CliOptions& options,
                        const PlateSetup& setup,
                        const PlateFile& file,
                        bool several) {
  PlateOutput output;
  plate::PlateRun run = RunPlateFile(options, setup, file, output.messages);
  // The rejection stands as run.Error, which names the well of a table row.
  for (const core::Message& message : run.Messages) {
    if (message.icon != core::MessageIcon::Error) output.messages << message.text;
  }
  if (!run.Fitted()) output.messages << run.Error;
  output.messages << plate::UnreadWellNotes(run.Contents);
  output.failed = !run.Fitted();
  output.notConverged = run.Fitted() && !run.Converged();
  if (!options.assay.csvPath.isEmpty())
    output.csv = plate::PlateCsvRows(file.Shown, run, options.assay.unit);
  if (output.failed) {
    if (options.json) output.json = plate::PlateErrorJson(file.Shown, run.Error) + u'\n';
    if (WantsReport(options))
      output.report = QStringLiteral("error: ") + core::ShownText(run.Error) + u'\n';
    return output;
  }
  if (WantsReport(options)) output.report = Reports(options, setup, run);
  if (options.json) {
    output.json = assay::FitJson(run.State, [&](assay::JsonWriter& json) {
      assay::WriteAssayJson(json, run.Assay);
      plate::WritePlateJson(json, file.Shown, run, setup.settings.Qc);
    });
    if (several) output.json = OneLine(output.json);
  }
  if (!options.plotPath.isEmpty()) output.picture = DrawCurvePng(run.State);
  return output;
}

// The note when the system refused threads: the plates ran all the same, on fewer.
void NoteThreads(const plate::ThreadsStarted& threads, QTextStream& err) {
  if (threads.Refusal.isEmpty()) return;
  const QString on = threads.Started == 0 ? QStringLiteral("the main thread")
                                          : QStringLiteral("the %1 that did").arg(threads.Started);
  err << QStringLiteral("kalvora-calc-cli: %1 of %2 threads started (%3); the plates ran on %4")
             .arg(threads.Started)
             .arg(threads.Asked)
             .arg(threads.Refusal, on)
      << Qt::endl;
}

// Plates that may wait, done, for the ones before them: a few per worker, so that the workers
// rarely wait for the writing (which takes them half a window at a time) and memory does not
// grow with the number of plates.
constexpr std::size_t kPlatesInFlightPerThread = 8;

}  // namespace

int RunPlates(const CliOptions& options, QTextStream& out, QTextStream& err) {
  const std::optional<PlateSetup> setup = ReadSetup(options, err);
  if (!setup) return kExitRejected;
  const std::optional<std::vector<PlateFile>> found = PlateFiles(options.plates.platePaths, err);
  if (!found) return kExitRejected;
  const std::vector<PlateFile>& files = *found;
  if (files.empty()) {
    err << QStringLiteral("kalvora-calc-cli: no plate files in ")
        << core::ShownText(options.plates.platePaths.join(QStringLiteral(", "))) << Qt::endl;
    return kExitRejected;
  }
  const bool several = files.size() > 1;
  if (several && !options.plotPath.isEmpty()) {
    err << QStringLiteral("kalvora-calc-cli: --plot draws one plate's curve, not %1")
               .arg(files.size())
        << Qt::endl;
    return kExitUsage;
  }
  const QString& csvPath = options.assay.csvPath;
  core::AtomicFile csv(csvPath);
  if (!csvPath.isEmpty()) {
    if (!csv.Open()) {
      err << WriteFailureText(QStringLiteral("the CSV"), csvPath, {csv.Reason()}) << Qt::endl;
      return kExitRejected;
    }
    csv.Write(QByteArray("\xEF\xBB\xBF") + plate::PlateCsvHeader(options.assay.unit).toUtf8());
  }

  const int threads =
      options.plates.threads > 0 ? options.plates.threads : plate::HardwareThreads();
  const std::size_t window = kPlatesInFlightPerThread * static_cast<std::size_t>(threads);
  std::vector<PlateOutput> inFlight(window);
  bool failed = false, notConverged = false;
  QByteArray picture;
  const auto produce = [&](std::size_t i) {
    inFlight[i % window] = RunOnePlate(options, *setup, files[i], several);
  };
  const auto consume = [&](std::size_t i) {
    PlateOutput output = std::move(inFlight[i % window]);
    for (const QString& message : output.messages)
      err << files[i].Shown << QStringLiteral(": ") << core::ShownText(message) << Qt::endl;
    const bool headed = several && !output.report.isEmpty();
    if (headed)
      out << QStringLiteral("Plate: ") << files[i].Shown << (options.crlf ? "\r\n\r\n" : "\n\n");
    out << output.report << output.json;
    if (headed) out << (options.crlf ? "\r\n" : "\n");
    if (!csvPath.isEmpty()) csv.Write(output.csv);
    failed = failed || output.failed;
    notConverged = notConverged || output.notConverged;
    if (i == 0) picture = std::move(output.picture);
  };
  plate::ThreadsStarted started;
  if (threads == 1) {
    // One thread: this one, which would otherwise only wait; handing each plate's outputs over
    // from another thread costs a tenth of the plate.
    for (std::size_t i = 0; i < files.size(); ++i) {
      produce(i);
      consume(i);
    }
  } else {
    started = plate::RunInOrder(files.size(), threads, window, produce, consume);
  }
  NoteThreads(started, err);
  out.flush();
  if (!csvPath.isEmpty()) {
    if (const core::FileWrite written = csv.Commit(); !written.Ok()) {
      err << WriteFailureText(QStringLiteral("the CSV"), csvPath, written) << Qt::endl;
      failed = true;
    }
  }
  if (!options.plotPath.isEmpty() && !picture.isEmpty() &&
      !WriteOutputFile(QStringLiteral("the picture"), options.plotPath, picture, err))
    failed = true;
  if (failed) return kExitRejected;
  return notConverged ? kExitNotConverged : kExitOk;
}

}  // namespace cli
