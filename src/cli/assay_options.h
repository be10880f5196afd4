// The command line's assay options: the fit's weighting, the unknown samples, the assay outputs
// and the acceptance limits.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "assay/assay_settings.h"
#include "core/app_state.h"

namespace cli {

struct AssayCliOptions {
  QString samplesPath;  // --samples FILE; empty: no samples
  bool report = false;  // --assay-report
  QString csvPath;      // --csv FILE; empty: no CSV
  QString unit;         // --unit TEXT: the concentrations' unit; empty: none
  assay::AssaySettings settings;
};

struct AssayOptionParse {
  bool handled = false;  // the argument is an assay option
  QString error;         // set when its value is missing or bad
};

// Reads one assay option; nextValue gives the argument after it (nothing at the end). The
// weighting goes to inputs.Weight, everything else to assay.
AssayOptionParse ParseAssayOption(const QString& argument,
                                  const std::function<std::optional<QString>()>& nextValue,
                                  core::CalcInputs& inputs,
                                  AssayCliOptions& assay);

// The options' part of the usage text.
QString AssayUsageText();

}  // namespace cli
