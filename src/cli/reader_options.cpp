#include "cli/reader_options.h"

#include "cli/cli_options.h"
#include "core/table/number_text.h"

namespace cli {

namespace {

PlateOptionParse Handled(const QString& error = {}) { return {true, error}; }

// A block number 1, 2, ... or a title; nothing missing, empty or another option.
PlateOptionParse ReadBlock(const QString& argument,
                           const std::optional<QString>& value,
                           QString& block) {
  if (!value || core::TrimBlanks(*value).isEmpty() || value->startsWith(QLatin1String("--")))
    return Handled(argument + QStringLiteral(" needs a block number or title"));
  bool isNumber = false;
  const qlonglong number = core::TrimBlanks(*value).toLongLong(&isNumber);
  if (isNumber && number < 1) {
    return Handled(QStringLiteral("%1: '%2' is not a block number 1, 2, ... or a title")
                       .arg(argument, *value));
  }
  block = core::TrimBlanks(*value);
  return Handled();
}

}  // namespace

PlateOptionParse ParseReaderOption(const QString& argument,
                                   const std::function<std::optional<QString>()>& nextValue,
                                   ReaderCliOptions& reader) {
  if (argument == QLatin1String("--read-plate")) {
    const std::optional<QString> value = nextValue();
    if (!value || value->isEmpty())
      return Handled(QStringLiteral("--read-plate needs a file name"));
    reader.readPlatePath = *value;
    return Handled();
  }
  if (argument == QLatin1String("--block"))
    return ReadBlock(argument, nextValue(), reader.choice.Block);
  if (argument == QLatin1String("--reference-block"))
    return ReadBlock(argument, nextValue(), reader.choice.Reference);
  return {};
}

QString ReaderOptionsConflict(const CliOptions& options) {
  const ReaderCliOptions& reader = options.reader;
  const bool choosing = !reader.choice.Block.isEmpty() || !reader.choice.Reference.isEmpty();
  if (reader.readPlatePath.isEmpty()) {
    return choosing && options.plates.platePaths.isEmpty()
               ? QStringLiteral("--block and --reference-block choose a block of each --plate file")
               : QString();
  }
  if (!options.plates.platePaths.isEmpty())
    return QStringLiteral("--read-plate lists a file's blocks; --plate runs plates: one at a time");
  if (options.inputPath != QLatin1String("-"))
    return QStringLiteral("--read-plate names its file; no table FILE with it");
  if (choosing || options.report || !options.plotPath.isEmpty() || !options.xFromY.isEmpty() ||
      !options.yFromX.isEmpty() || !options.assay.samplesPath.isEmpty() ||
      !options.assay.csvPath.isEmpty() || options.assay.report)
    return QStringLiteral("--read-plate lists a file's blocks: only --json goes with it");
  return {};
}

QString ReaderUsageText() {
  return QStringLiteral(
      "Reader files (a reader's own export: text with its headers and blocks in UTF-8, UTF-16\n"
      "or Windows-1252, TAB, ';' or ',' separated, or an .xlsx workbook; every plate grid in\n"
      "it is a block, titled by the label beside or above it, with its plate and wavelength):\n"
      "  --read-plate FILE      list the blocks of FILE: number, title, plate, wavelength,\n"
      "                         wells; with --json one object {format, blocks: [{title,\n"
      "                         plate, wavelength, rows, columns, wells: {A1: 0.123, A2:\n"
      "                         \"OVRFLW\", ...}}], layout: {A1: \"S1\", ...} or null}\n"
      "  --block N|TITLE        with --plate: the block of each reader file to run, by its\n"
      "                         number in the listing or its title (default: the first\n"
      "                         measured block, with a note when there are several)\n"
      "  --reference-block N|TITLE\n"
      "                         with --plate: a block subtracted well by well (a reference\n"
      "                         wavelength); a well that is not a number in either is none\n"
      "  A --plate file that is not one of the grids above is read as a reader file.\n"
      "\n");
}

}  // namespace cli
