// The samples table of the results window as plain data: rows of three cells (name, response,
// dilution) holding text as typed or pasted, each cell checked on its own by the sample rows'
// rules (a reader's "OVRFLW" is a well without a number, not a bad cell). The rows that check out
// are the wells evaluated, rows of one name with several dilutions a dilution series; a bad cell
// keeps its text, says why, and leaves only its own row out.
//
// The decimal mark: a number that proves its mark by itself ("0,5", "3,0827", "0.5", see
// core/table/decimal_mark.h) is read with it, so that cells typed one by one may differ; one that
// reads both ways ("782,758", "1.234") takes the mark the table's numbers prove (a point where any
// proves one, else a comma where any proves one), else the one chosen (the window's 小数点 box),
// and without a choice it is a bad cell that asks for the mark. A number the table wrote itself
// with a decimal point (a plate's or a work file's wells, a pasted or read line whose numbers were
// read) keeps the point whatever it looks like: "1.234" of a plate stays 1.234.
#pragma once

#include <QString>
#include <array>
#include <vector>

#include "assay/assay_result.h"
#include "assay/samples/sample_rows.h"
#include "core/table/decimal_mark.h"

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

  // What settles a number that reads both ways where the table's numbers do not: Evidence (the
  // default) settles nothing. Changing it reads every cell again.
  core::DecimalChoice Decimal() const { return m_decimal; }
  void SetDecimal(core::DecimalChoice decimal);

  // Text from the clipboard at (row, column), overwriting what is there. Lines of one field each
  // fill the column downwards from that cell; other text is read as sample rows (name, response
  // and dilution, blanks or tabs between, a header of named columns, either decimal mark by its
  // own evidence: see ReadSampleLines) into whole rows from `row` on, or refused whole when its
  // header or its decimal marks cannot be read. A line with a number that reads both ways in a
  // text that proves no mark keeps its texts, read then by the table's rule.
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

  // The same texts in the same cells, written alike (what is checked follows from them and the
  // choice of the decimal mark, which belongs to the window rather than to the table's edits).
  friend bool operator==(const SampleSheet& a, const SampleSheet& b) {
    return a.m_rows == b.m_rows;
  }

 private:
  struct Row {
    std::array<QString, kColumnCount> Texts;
    // The cells that hold a number this table wrote with a decimal point.
    std::array<bool, kColumnCount> Written{};
    friend bool operator==(const Row&, const Row&) = default;
  };
  // The lines' fields into whole rows from `row` on; how many of the lines had extra fields.
  int PutLines(int row, const std::vector<assay::SampleLine>& lines);
  void DropTrailingBlankRows();
  void Check();
  // Why the number cell (response or dilution) of `row` is bad, read into `well` with its own
  // mark or `doubtful` for one that reads both ways; empty when it is good.
  QString NumberProblem(const Row& row,
                        int column,
                        core::DecimalMark doubtful,
                        assay::SampleInput& well) const;

  std::vector<Row> m_rows;
  core::DecimalChoice m_decimal = core::DecimalChoice::Evidence;
  std::vector<Problem> m_problems;  // in table order
  std::vector<assay::SampleInput> m_wells;
};

}  // namespace workbench
