// The work file (.kcalc): a whole state of the windows in one UTF-8 JSON text, enough to
// reproduce the run — the table as entered with its exclusions, the curve and its options, the
// transforms, the background, the estimate's margins and the initial parameters the user gave,
// the weighting, the limits, the unit, the samples, the QCs' nominal concentrations and the
// plate they were imported from — and the results as they were computed then, so that a reader
// sees them without the program. docs/work-file.md describes every member.
//
// Reading is strict: the first problem refuses the whole file with its key path, and nothing of
// it is used. Members this version does not know (a newer version's) are kept and written back.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "workbench/controller/work_state.h"
#include "workbench/work_file/work_file_problem.h"

namespace workbench {

inline constexpr char kWorkFileFormat[] = "kalvora-calc-session";
inline constexpr int kWorkFileVersion = 1;
inline constexpr char kWorkFileSuffix[] = "kcalc";
// No work file comes near this; a larger one is refused unread.
inline constexpr qint64 kWorkFileLimit = qint64{32} * 1024 * 1024;

// A member the reader did not know, as JSON text.
struct UnknownMember {
  QString Key;
  QByteArray Json;
};
// By the key path of the object that held them ("" for the outermost one, "inputs", "assay").
using UnknownMembers = std::map<QString, std::vector<UnknownMember>>;

struct WorkFile {
  // The table, the inputs, the estimate settings and answers, the lists' entries (in
  // State.Calc, whose fitted part is empty), the results window's inputs, the unit and the plate.
  WorkState State;
  // The results as the program that saved the file computed them (compact JSON: the object that
  // `kalvora-calc-cli --json` prints for the run); empty when the state had no fit.
  QByteArray Results;
  QString Program;  // "Kalvora Calc 0.2"
  QString Saved;    // when, as written (ISO 8601 with the offset from UTC)
  UnknownMembers Unknown;
};

struct WorkFileRead {
  std::optional<WorkFile> File;
  WorkFileProblem Problem;  // set when File is empty
};

// The file's text. results: the results object (ResultsJson) or empty for none; saved: the time
// written into it, none for a text that compares states (WorkStateKey).
QByteArray WriteWorkFile(const WorkState& state,
                         const QString& results,
                         const UnknownMembers& unknown,
                         const std::optional<QDateTime>& saved);

// What the state would reproduce, as comparable bytes: the file without results and time. Two
// states with the same key give the same work.
QByteArray WorkStateKey(const WorkState& state);

// The text's work file, or its first problem.
WorkFileRead ReadWorkFile(const QByteArray& bytes);
// The file at path, read within kWorkFileLimit through core::ReadTextFile.
WorkFileRead LoadWorkFile(const QString& path);

// Whether two results objects (compact JSON, or as ResultsJson writes them) hold the same
// members with the same values.
bool SameResults(const QByteArray& a, const QByteArray& b);

}  // namespace workbench
