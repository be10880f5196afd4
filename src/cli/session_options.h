// The command line's work files and report: --session FILE runs a saved work file (its table,
// inputs, estimate settings and answers, lists, limits, unit and samples; any option given on
// the command line overrides the file's), --save-session FILE writes the run as a work file
// (its data included, so that it reproduces without the input files), --pdf FILE writes the
// printable report, --unit TEXT names the concentrations' unit.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "core/table/data_table.h"
#include "workbench/work_file/work_file.h"

namespace cli {

struct CliOptions;

struct SessionCliOptions {
  QString sessionPath;  // --session FILE; empty: none
  QString savePath;     // --save-session FILE
  QString pdfPath;      // --pdf FILE
  // What the work file of --session holds beside the options it set: the table (used unless a
  // table FILE is named), the samples (unless --samples names others), the QCs' nominal
  // concentrations, the answers to the estimate's questions, the plate, the members of a newer
  // version (kept when the run is saved again).
  std::optional<core::DataTable> table;
  std::optional<std::vector<assay::SampleInput>> wells;
  std::map<QString, double> qcNominals;
  catalogue::InitialParamsAnswers initialParams;
  bool askInitialParams = false;
  std::optional<workbench::PlateRecord> plate;
  workbench::UnknownMembers unknown;
  QByteArray stateKey;  // workbench::WorkStateKey of the file's state
};

struct SessionOptionParse {
  bool handled = false;  // the argument is a session option
  QString error;         // set when its value is missing or bad
};

// The value of --session among the arguments (before "--"); empty when there is none.
QString SessionPathIn(const QStringList& arguments);

// The options a work file sets: what the command line starts from before its own options.
CliOptions OptionsFromWorkFile(const QString& path, const workbench::WorkFile& file);

// Reads one session option (--session, --save-session, --pdf, --unit).
SessionOptionParse ParseSessionOption(const QString& argument,
                                      const std::function<std::optional<QString>()>& nextValue,
                                      CliOptions& options);

// What the session options cannot take with the others; empty when they fit.
QString SessionOptionsConflict(const CliOptions& options);

QString SessionUsageText();

}  // namespace cli
