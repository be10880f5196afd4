// The texts of the data table: 3 columns x 128 rows. Row 0 holds the column headings, column 0
// the row headings (the row number, possibly followed by the exclusion marker); rows 1..127 of
// columns 1 (X) and 2 (Y) are the data cells, free text that is read as numbers only when a fit
// starts.
#pragma once

#include <QString>
#include <array>

#include "core/settings/preferences.h"

namespace core {

class DataTable {
 public:
  static constexpr int kColumnCount = 3;
  static constexpr int kRowCount = 128;
  static constexpr int kLastRow = 127;
  static constexpr int kXColumn = 1;
  static constexpr int kYColumn = 2;

  // Headings "X (浓度/剂量)" and "Y (反应值)", row numbers 1..127, empty data cells.
  DataTable();

  const QString& Cell(int column, int row) const { return m_cells[column][row]; }
  void SetCell(int column, int row, const QString& text) { m_cells[column][row] = text; }

  // A row whose heading contains "×" is left out of every fit.
  bool IsExcluded(int row) const;
  // Marks the row (heading: the row number padded with blanks to 4 characters, then "×") or
  // restores the plain row number.
  void SetExcluded(int row, bool excluded);
  void ToggleExclusion(int row) { SetExcluded(row, !IsExcluded(row)); }

  // A mark belongs to the point in its row: whole rows that move take their marks along, so that
  // no other point is left out of the fit in their place. A single cell that moves re-pairs X and
  // Y below it into other points; the marks then stay with their rows.

  // In column c, cells row..126 move one row down (row 127's text is lost), then (c, row) is
  // emptied.
  void InsertCell(int column, int row);
  // In column c, cells row+1..127 move one row up, then (c, 127) is emptied.
  void DeleteCell(int column, int row);
  // Both columns and the marks: a new unmarked row at `row`, or row `row` gone with its mark.
  void InsertRow(int row);
  void DeleteRow(int row);
  // Rows row..127-count move count rows down with their marks, the last count rows being lost;
  // rows row..row+count-1 keep their old texts and lose their marks (new points go there).
  void MoveRowsDown(int row, int count);
  void SwapXY();
  // Every data cell emptied and every mark removed with its point.
  void ClearData();

  friend bool operator==(const DataTable&, const DataTable&) = default;

 private:
  std::array<std::array<QString, kRowCount>, kColumnCount> m_cells;
};

// The largest row r in 1..127 whose X or Y cell, without surrounding blanks, is not empty; 0
// when there is none. Excluded rows count.
int LastUsedRow(const DataTable& table);

// Whether a cell can hold the text: it has no character of code 31 or less (no line break, no
// tab).
bool IsCellText(const QString& text);

// What an in-place edit leaves in a cell: the editor's text, unless it holds a character of code
// 31 or less (a line break pasted into the editor, say); then the text the cell had when the
// editor started.
QString AcceptedEditText(const QString& savedText, const QString& editorText);

// The text of a data cell as copy writes it: with FixedDecPoint on and a cell text that is a
// number as it stands (leading blanks allowed, trailing ones not), the number with Decimals
// fixed decimals; otherwise the text unchanged.
QString CellCopyText(const DataTable& table, const Preferences& settings, int column, int row);

}  // namespace core
