// One plate from its responses to its results: the standards fitted by the Regress command
// exactly as typed into the window's table (the blank mean as the background), then the
// assay evaluation of the standards, the samples and the QCs, and the QCs' run rule.
//
// The fit runs on the calling thread's catalogue and engine state (each thread has its own) with
// the run's own margins, and leaves nothing there that a later fit reads; the returned state
// describes its curve itself, so that the report, the plot and conversions may read it on any
// thread, at any later time. Any number of plates may run at once on different threads, each
// with the result it would have alone.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "core/app_state.h"
#include "core/fit/converged.h"
#include "core/message_boxes.h"
#include "plate/qc/qc_results.h"
#include "plate/run/plate_contents.h"

namespace plate {

struct PlateRunSettings {
  core::CalcInputs Inputs;      // curve, options, transforms, weighting; the background when
                                // the plate's blanks do not set it
  bool BlankBackground = true;  // the blank mean as the background when the plate has blanks
  double UpperMargin = 0.05;    // the initial estimates' margins (core::EstimateSettings)
  double LowerMargin = 0.05;
  assay::AssaySettings Assay;
  QcSettings Qc;
  core::DecimalChoice Decimal = core::DecimalChoice::Evidence;  // the grid's decimal mark
  // The 4PL against the 5PL (a second fit), for the outputs that show it (the summary, the
  // JSON); a run that writes only its CSV leaves it out.
  bool CompareModels = true;
};

struct PlateRun {
  PlateContents Contents;
  core::AppState State;                 // after the Regress command
  std::vector<core::Message> Messages;  // what the command said, in order
  // Why the plate has no results: its grid, layout or tables rejected, or the fit's rejection
  // (a table row it names is given as its well). Empty when a curve was fitted.
  QString Error;
  assay::AssayResult Assay;     // the samples, then the QCs
  std::optional<QcVerdict> Qc;  // when the plate has QCs

  bool Fitted() const { return Error.isEmpty(); }
  // The fit met its tolerance (result code -1 or above); a curve that did not is still reported.
  bool Converged() const { return core::Converged(State.FitResult); }
};

PlateRun RunPlate(const PlateContents& contents, const PlateRunSettings& settings);

// ReadPlateGrid, BuildPlateContents and RunPlate in one: a reading or layout error becomes the
// run's Error.
PlateRun RunPlateText(const QString& gridText,
                      const PlateLayout& layout,
                      const PlateTables& tables,
                      const PlateRunSettings& settings);
// The same from the cells of a grid already read (ReadPlateCells).
PlateRun RunPlateCells(PlateCells cells,
                       const PlateLayout& layout,
                       const PlateTables& tables,
                       const PlateRunSettings& settings);

}  // namespace plate
