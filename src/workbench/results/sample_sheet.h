// The samples table of the results window as plain data: rows of three cells (name, response,
// dilution) holding text as typed or pasted, each cell checked on its own by the sample rows'
// rules (a reader's "OVRFLW" is a well without a number, not a bad cell). The rows that check out
// are the wells evaluated, rows of one name with several dilutions a dilution series; a bad cell
// keeps its text, says why, and leaves only its own row out.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "assay/assay_result.h"
#include "assay/samples/sample_rows.h"

namespace workbench {

class SampleSheet {
 public:
  static constexpr int kName = 0;
  static constexpr int kResponse = 1;
  static constexpr int kDilution = 2;
  static constexpr int kColumnCount = 3;

  struct Problem {
    int Row = 0;  // 0-based
    int Column = 0;
    QString Reason;  // in Chinese, e.g. "反应值 \"abc\" 不是数字"
  };

  struct PasteSummary {
    int Rows = 0;             // rows written
    int LinesWithExtras = 0;  // lines with more fields than the table has columns
    QString Refusal;          // why nothing was pasted (SampleTextProblem); empty when it was
  };

  // Rows up to the last one holding text.
  int RowCount() const { return static_cast<int>(m_rows.size()); }
  // Empty beyond the rows held.
  QString Cell(int row, int column) const;
  void SetCell(int row, int column, const QString& text);
  void InsertRows(int row, int count);
  void RemoveRows(int row, int count);
  void Clear();

  // Text from the clipboard at (row, column), overwriting what is there. Lines of one field each
  // fill the column downwards from that cell; other text is read as sample rows (name, response
  // and dilution, blanks or tabs between, a header of named columns, either decimal mark: see
  // ReadSampleLines) into whole rows from `row` on, or refused whole when its header or its
  // decimal marks cannot be read.
  PasteSummary Paste(int row, int column, const QString& text);

  // The rows of a CSV file (ReadSampleLines, csv), replacing everything; or why the file was not
  // taken (the table then stays as it was).
  QString Load(const QString& csvText);

  // The table filled with these wells, one row each, replacing everything (a plate import).
  void SetWells(const std::vector<assay::SampleInput>& wells);

  // Why a cell is bad; empty for a good cell and for the cells of a blank row.
  QString ProblemAt(int row, int column) const;
  const std::vector<Problem>& Problems() const { return m_problems; }
  // The wells of the rows that check out, in table order.
  const std::vector<assay::SampleInput>& Wells() const { return m_wells; }

  // The same texts in the same cells (what is checked follows from them).
  friend bool operator==(const SampleSheet& a, const SampleSheet& b) {
    return a.m_rows == b.m_rows;
  }

 private:
  using Row = std::array<QString, kColumnCount>;
  // The lines' fields into whole rows from `row` on; how many of the lines had extra fields.
  int PutLines(int row, const std::vector<assay::SampleLine>& lines);
  void DropTrailingBlankRows();
  void Check();

  std::vector<Row> m_rows;
  std::vector<Problem> m_problems;  // in table order
  std::vector<assay::SampleInput> m_wells;
};

}  // namespace workbench
