// The command line's reader-file options: --read-plate lists the blocks of a reader's export,
// --block and --reference-block choose the block of each --plate file that is a reader's export
// and the reference wavelength subtracted from it.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "cli/plate_options.h"
#include "plate/reader/block_choice.h"

namespace cli {

struct CliOptions;

struct ReaderCliOptions {
  QString readPlatePath;      // --read-plate FILE; empty: no listing
  plate::BlockChoice choice;  // --block N|TITLE, --reference-block N|TITLE
};

// Reads one reader-file option; nextValue gives the argument after it.
PlateOptionParse ParseReaderOption(const QString& argument,
                                   const std::function<std::optional<QString>()>& nextValue,
                                   ReaderCliOptions& reader);

// What the reader-file options cannot take with the other options; empty when they fit.
QString ReaderOptionsConflict(const CliOptions& options);

// The options' part of the usage text.
QString ReaderUsageText();

}  // namespace cli
