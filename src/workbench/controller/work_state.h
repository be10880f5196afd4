// Everything the two windows show, in one value: what a work file, a recovery copy or an undo
// step keeps, and what Controller::Apply puts in place as a whole.
#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "core/app_state.h"
#include "core/table/data_table.h"
#include "workbench/plate/plate_record.h"

namespace workbench {

struct WorkState {
  core::DataTable Table;  // the data table's texts and exclusion marks
  // The main window's inputs, view, fitted curve, lists, estimate settings and display settings.
  core::AppState Calc;
  // The results window's: the fit its result belongs to (none until a Regress fits), the limits,
  // the samples' wells and the nominal concentrations of the QCs among them.
  std::optional<core::AppState> AssayFit;
  assay::AssaySettings Limits;
  std::vector<assay::SampleInput> Wells;
  std::map<QString, double> QcNominals;
  QString Unit;                      // of the concentrations; empty when none was given
  std::optional<PlateRecord> Plate;  // the plate imported, if any
};

}  // namespace workbench
