// Why a work file cannot be opened, with the place of the problem: the key path of the member
// ("inputs.curve", "assay.samples[3].dilution"), or the line and column of a text that is not
// JSON. Worded in English for the command line and in Chinese for the window.
#pragma once

#include <QString>

namespace workbench {

enum class WorkFileProblemKind {
  None,
  Unreadable,   // no such file, not a regular file, too large, unreadable (Detail: the reason)
  NotUtf8,      // the bytes are not UTF-8 text
  NotJson,      // a JSON syntax error at Line, Column (Detail: what is wrong, in English)
  NotWorkFile,  // "format" missing or not ours: a foreign file
  Missing,      // a member that must be there is not
  WrongType,    // a member of another type (Detail: the type wanted, English and Chinese)
  BadValue,     // a value out of its range or form (Detail: what is wanted)
  Duplicate,    // a member given twice
};

struct WorkFileProblem {
  WorkFileProblemKind Kind = WorkFileProblemKind::None;
  QString Path;  // the key path, empty for the whole file
  int Line = 0, Column = 0;
  QString Detail;       // in English
  QString DetailWords;  // the same in Chinese; empty where Detail serves both (a system reason)
  bool Ok() const { return Kind == WorkFileProblemKind::None; }
};

// "inputs.curve: expected one of line, quadratic, …", "line 3, column 5: not JSON (Missing a
// comma or ']' after an array element.)"
QString WorkFileProblemText(const WorkFileProblem& problem);
// "inputs.curve: 应为 line, quadratic, … 之一"
QString WorkFileProblemWords(const WorkFileProblem& problem);

}  // namespace workbench
