// The command line's options on how its input files are read, every one of them (the table,
// the samples, the plates, the layout and its tables): the largest file taken, and the decimal
// mark when the text cannot show it.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "core/files/text_file.h"
#include "core/table/decimal_mark.h"

namespace cli {

struct InputCliOptions {
  qint64 maxSize = core::kDefaultInputLimit;                    // --max-input-size SIZE
  core::DecimalChoice decimal = core::DecimalChoice::Evidence;  // --decimal comma|point
};

struct InputOptionParse {
  bool handled = false;  // the argument is an input option
  QString error;         // set when its value is missing or bad
};

InputOptionParse ParseInputOption(const QString& argument,
                                  const std::function<std::optional<QString>()>& nextValue,
                                  InputCliOptions& input);

// "64M", "1048576", "512KiB": a size in bytes with an optional K, M or G (KiB, MiB, GiB: powers
// of 1024); nothing for anything else, for 0 and for more than 1 TiB.
std::optional<qint64> ParseSize(const QString& text);

// The options' part of the usage text.
QString InputUsageText();

}  // namespace cli
