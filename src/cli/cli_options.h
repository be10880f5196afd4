// The command line of kalvora-calc-cli: which table to read, which curve to fit with which
// inputs, and which results to print.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "cli/assay_options.h"
#include "cli/input_options.h"
#include "cli/plate_options.h"
#include "cli/reader_options.h"
#include "cli/session_options.h"
#include "core/app_state.h"

namespace cli {

struct CliOptions {
  QString inputPath = QStringLiteral("-");  // "-" reads standard input
  bool inputGiven = false;                  // a table FILE (or "-") was named
  std::vector<int> excludedRows;            // table rows (1-based) marked as excluded
  core::CalcInputs inputs;                  // curve item, check boxes, transforms, background
  double upperMargin = 0.05;
  double lowerMargin = 0.05;
  bool report = false;
  bool crlf = false;  // report with CR LF line ends, as the window shows it
  QStringList xFromY, yFromX;
  bool json = false;
  QString plotPath;  // empty: no picture
  bool help = false;
  bool version = false;
  AssayCliOptions assay;      // weighting (in inputs), samples, assay outputs and limits
  PlateCliOptions plates;     // plates, their layout and tables
  ReaderCliOptions reader;    // reader files: the listing, the block of each plate
  InputCliOptions input;      // how every input file is read
  SessionCliOptions session;  // work files and the report
};

struct ParseResult {
  std::optional<CliOptions> options;
  QString error;  // set when options is empty
};

// The arguments (without the program name) over `base`: the defaults, or what a work file set.
ParseResult ParseCliOptions(const QStringList& arguments, const CliOptions& base = {});
QString UsageText();

// "line", "4pl", … or "0".."9" → the curve list's item; -1 when unknown.
int CurveItemFromName(const QString& name);
// "none", "log10", … or "0".."6" → the transform index; -1 when unknown.
int TransformFromName(const QString& name);

}  // namespace cli
