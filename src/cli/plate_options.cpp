#include "cli/plate_options.h"

#include "cli/cli_options.h"
#include "cli/path_value.h"
#include "core/table/number_text.h"

namespace cli {

namespace {

// Claims the argument even when its value is bad: the error then says so, whereas handled = false
// would mean that it is not a plate option.
PlateOptionParse Handled(const QString& error = {}) { return {true, error}; }

}  // namespace

PlateOptionParse ParsePlateOption(const QString& argument,
                                  const std::function<std::optional<QString>()>& nextValue,
                                  const std::function<QStringList()>& nextValues,
                                  PlateCliOptions& plates) {
  if (argument == QLatin1String("--plate")) {
    const QStringList paths = nextValues();
    if (paths.isEmpty()) return Handled(QStringLiteral("--plate needs files or folders"));
    plates.platePaths << paths;
    return Handled();
  }
  if (argument == QLatin1String("--layout"))
    return Handled(ReadPathValue(argument, nextValue(), plates.layoutPath));
  if (argument == QLatin1String("--standards"))
    return Handled(ReadPathValue(argument, nextValue(), plates.standardsPath));
  if (argument == QLatin1String("--dilutions"))
    return Handled(ReadPathValue(argument, nextValue(), plates.dilutionsPath));
  if (argument == QLatin1String("--qcs"))
    return Handled(ReadPathValue(argument, nextValue(), plates.qcsPath));
  if (argument == QLatin1String("--no-blank-background")) {
    plates.blankBackground = false;
    return Handled();
  }
  if (argument == QLatin1String("--threads")) {
    const std::optional<QString> value = nextValue();
    bool ok = false;
    const int threads = value ? value->trimmed().toInt(&ok) : 0;
    if (!ok || threads < 1) return Handled(QStringLiteral("--threads needs a whole number >= 1"));
    plates.threads = threads;
    return Handled();
  }
  if (argument == QLatin1String("--qc-limit")) {
    const std::optional<QString> value = nextValue();
    const std::optional<double> limit =
        value ? core::ParseNumber(core::TrimBlanks(*value)) : std::nullopt;
    if (!limit || *limit < 0) return Handled(QStringLiteral("--qc-limit needs a percentage >= 0"));
    plates.qc.RecoveryLimit = *limit;
    return Handled();
  }
  return {};
}

// Returns at the first conflict found, so the order of the tests decides which message is shown
// when several apply.
QString PlateOptionsConflict(const CliOptions& options) {
  const PlateCliOptions& plates = options.plates;
  if (plates.platePaths.isEmpty()) {
    // Only the file options count as a plate run without plates: --layout l.tsv alone gives the
    // message, --threads 4 alone an empty string.
    const bool platesOnly = !plates.layoutPath.isEmpty() || !plates.standardsPath.isEmpty() ||
                            !plates.dilutionsPath.isEmpty() || !plates.qcsPath.isEmpty();
    return platesOnly ? QStringLiteral("--layout, --standards, --dilutions and --qcs need --plate")
                      : QString();
  }
  if (plates.layoutPath.isEmpty()) return QStringLiteral("--plate needs --layout");
  if (plates.standardsPath.isEmpty()) return QStringLiteral("--plate needs --standards");
  if (options.inputPath != QLatin1String("-"))
    return QStringLiteral("--plate reads the plates; no table FILE with it");
  if (!options.assay.samplesPath.isEmpty())
    return QStringLiteral("--plate takes its samples from the layout; no --samples with it");
  if (!options.excludedRows.empty())
    return QStringLiteral("--exclude names table rows; a plate's standards come from its layout");
  if (!options.xFromY.isEmpty() || !options.yFromX.isEmpty())
    return QStringLiteral("--x-from-y and --y-from-x are not for plate runs");
  return {};
}

QString PlateUsageText() {
  return QStringLiteral(
      "Plates (a reader's export and a layout; every fit, weighting and acceptance option above\n"
      "applies to each plate):\n"
      "  --plate FILE|FOLDER... the responses of one plate per file, a folder meaning its files\n"
      "                         in name order: a 96-well (A-H x 1-12) or 384-well (A-P x 1-24)\n"
      "                         grid, cells separated by TAB, ';' or ',', with or without the\n"
      "                         row letters and column numbers, a decimal comma where the\n"
      "                         numbers prove it (see --decimal); or one 'well,value' line per\n"
      "                         well (A1, B07, ... any order)\n"
      "  --layout FILE          the same shape; each cell S1, S2... or STD1... (standard level),\n"
      "                         B, BLK or Blank (blank), Q<name> (QC), U<name> or any other name\n"
      "                         (sample), or empty; wells with the same label are replicates;\n"
      "                         a label that only looks like a standard or blank (S1a, Blank2)\n"
      "                         is an error\n"
      "  --standards FILE       the standard levels' concentrations: 'S1<TAB>1000' per line\n"
      "  --dilutions FILE       optional dilution factors: 'name<TAB>factor' per line\n"
      "  --qcs FILE             the QCs' nominal concentrations: 'QLow<TAB>8' per line\n"
      "  --qc-limit P           a QC passes within +-P % recovery (default 20); the QC run\n"
      "                         needs two thirds of all QCs and half at each level to pass\n"
      "  --no-blank-background  do not subtract the blank mean (--background VALUE subtracts\n"
      "                         VALUE instead of it)\n"
      "  --threads N            plates fitted at once (default: every core)\n"
      "  Outputs: --json one object per plate (one line each with several plates), with the\n"
      "  plate, its blank mean, each sample's wells, the QCs and runAccepted; --csv FILE one\n"
      "  table of every plate's samples and QCs with a plate column; --assay-report the\n"
      "  summary of each plate with its QCs (the default without --json and --csv); --report\n"
      "  the regression report of each plate. A plate that cannot be read or fitted reports\n"
      "  its error in its place (and on standard error); the others go on; exit status 1 when\n"
      "  any plate failed, else 3 when any fit did not converge.\n"
      "\n");
}

}  // namespace cli
