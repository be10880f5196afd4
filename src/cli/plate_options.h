// The command line's plate options: the plates (files or folders), the layout and its tables,
// the blanks as the background, the QCs' recovery limit and the number of threads.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "plate/qc/qc_results.h"

namespace cli {

struct CliOptions;

struct PlateCliOptions {
  QStringList platePaths;       // --plate FILE|FOLDER...; empty: no plate run
  QString layoutPath;           // --layout FILE
  QString standardsPath;        // --standards FILE
  QString dilutionsPath;        // --dilutions FILE; empty: every dilution 1
  QString qcsPath;              // --qcs FILE; empty: no QCs
  bool blankBackground = true;  // --no-blank-background: the blanks are not subtracted
  int threads = 0;              // --threads N; 0: as many as the machine runs at once
  plate::QcSettings qc;         // --qc-limit P
};

struct PlateOptionParse {
  bool handled = false;  // the argument is a plate option
  QString error;         // set when its value is missing or bad
};

// Reads one plate option; nextValue gives the argument after it, nextValues every argument up
// to the next option.
PlateOptionParse ParsePlateOption(const QString& argument,
                                  const std::function<std::optional<QString>()>& nextValue,
                                  const std::function<QStringList()>& nextValues,
                                  PlateCliOptions& plates);

// What a plate run lacks or cannot take with the other options; empty when the options fit.
QString PlateOptionsConflict(const CliOptions& options);

// The options' part of the usage text.
QString PlateUsageText();

}  // namespace cli
