// What the printable report of a run shows: the fitted state and its assay result, the QCs, the
// limits and the unit, and the header of every page (the program, when it was printed, the work
// file and its SHA-256, who printed it).
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "core/app_state.h"
#include "plate/qc/qc_results.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {

class AssaySession;

struct ReportHeader {
  QString Program;  // "Kalvora Calc 0.2"
  QDateTime Printed;
  QString WorkFile;      // its name; empty when the run was never saved
  QString Sha256;        // of the file's bytes, in hex; empty without a file
  bool Unsaved = false;  // the state has changes that the file does not hold
  QString Operator;      // the login name
};

struct ReportInput {
  const core::AppState* Fit = nullptr;  // both set: the report of a fitted run
  const assay::AssayResult* Result = nullptr;
  std::optional<plate::QcVerdict> Qcs;
  plate::QcSettings QcSettings;
  assay::AssaySettings Limits;
  QString Unit;
  int Digits = kDefaultDigits;  // of the numbers, as the results window writes them
  ReportHeader Header;
};

// The user's login name: the account's, else $USER or $LOGNAME; "?" when none is known.
QString LoginName();

// The header for now: the program, the time, the login name, and the work file at path (its
// name and the SHA-256 of its bytes; nothing when path is empty or cannot be read).
ReportHeader HeaderFor(const QString& workFile, bool unsaved);

// The report of the session's fit (which it must have), its numbers with `digits` significant
// digits (results/shown_numbers.h).
ReportInput SessionReport(const AssaySession& session, const ReportHeader& header, int digits);

}  // namespace workbench
