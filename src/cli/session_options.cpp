#include "cli/session_options.h"

#include "cli/cli_options.h"
#include "cli/path_value.h"
#include "core/table/data_table.h"

namespace cli {

namespace {

SessionOptionParse Handled(const QString& error = {}) { return {true, error}; }

}  // namespace

QString SessionPathIn(const QStringList& arguments) {
  for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == QLatin1String("--")) break;
    if (arguments[i] == QLatin1String("--session")) return arguments[i + 1];
  }
  return {};
}

CliOptions OptionsFromWorkFile(const QString& path, const workbench::WorkFile& file) {
  const workbench::WorkState& state = file.State;
  CliOptions options;
  options.inputs = state.Calc.Inputs;
  options.upperMargin = state.Calc.Estimates.UpperMargin;
  options.lowerMargin = state.Calc.Estimates.LowerMargin;
  options.xFromY = state.Calc.XFromYInputs;
  options.yFromX = state.Calc.YFromXInputs;
  options.assay.settings = state.Limits;
  options.assay.unit = state.Unit;
  SessionCliOptions& session = options.session;
  session.sessionPath = path;
  session.table = state.Table;
  session.wells = state.Wells;
  session.qcNominals = state.QcNominals;
  session.initialParams = state.Calc.InitialParams;
  session.askInitialParams = state.Calc.Estimates.AskInitialParams;
  session.plate = state.Plate;
  session.unknown = file.Unknown;
  session.stateKey = workbench::WorkStateKey(state);
  return options;
}

SessionOptionParse ParseSessionOption(const QString& argument,
                                      const std::function<std::optional<QString>()>& nextValue,
                                      CliOptions& options) {
  SessionCliOptions& session = options.session;
  if (argument == QLatin1String("--session")) {
    // Read before the other options (SessionPathIn): here only its value is passed over.
    return Handled(ReadPathValue(argument, nextValue(), session.sessionPath));
  }
  if (argument == QLatin1String("--save-session"))
    return Handled(ReadPathValue(argument, nextValue(), session.savePath));
  if (argument == QLatin1String("--pdf"))
    return Handled(ReadPathValue(argument, nextValue(), session.pdfPath));
  if (argument == QLatin1String("--unit")) {
    const std::optional<QString> value = nextValue();
    if (!value || !core::IsCellText(*value))
      return Handled(QStringLiteral("--unit needs a text without tabs or line breaks"));
    options.assay.unit = *value;
    return Handled();
  }
  return {};
}

QString SessionOptionsConflict(const CliOptions& options) {
  const SessionCliOptions& session = options.session;
  const bool any =
      !session.sessionPath.isEmpty() || !session.savePath.isEmpty() || !session.pdfPath.isEmpty();
  if (any && !options.plates.platePaths.isEmpty())
    return QStringLiteral("--session, --save-session and --pdf take one run, not --plate");
  if (any && !options.reader.readPlatePath.isEmpty())
    return QStringLiteral("--session, --save-session and --pdf take one run, not --read-plate");
  return {};
}

QString SessionUsageText() {
  return QStringLiteral(
      "Work files and the report:\n"
      "  --save-session FILE    write the run as a work file (.kcalc, UTF-8 JSON): its table,\n"
      "                         inputs, weighting, limits, unit, samples and results, so that\n"
      "                         it reproduces without the input files\n"
      "  --session FILE         run a saved work file (the window's or --save-session's); the\n"
      "                         options given override the file's, a table FILE its table,\n"
      "                         --samples its samples; with --json it prints the JSON of the\n"
      "                         run that saved it; a damaged file is exit status 1\n"
      "  --pdf FILE             the printable report (A4): curve, parameters, standards,\n"
      "                         samples, QCs, verdicts and lines to sign, each page headed\n"
      "                         with the program, the time, the work file and its SHA-256\n"
      "  --unit TEXT            the concentrations' unit (e.g. pg/mL), shown in the report,\n"
      "                         the CSV and the picture\n"
      "  A file that cannot be written is exit status 1, the old file left as it was.\n"
      "\n");
}

}  // namespace cli
