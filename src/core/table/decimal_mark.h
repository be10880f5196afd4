// Which decimal mark a text uses, by the evidence of its cells. A reader's export or a table
// writes 0,512 or 0.512 as the machine's locale says, and a thousands separator looks the same:
// "782,758" may be 782.758 or 782758. A cell proves its mark when no thousands separator can
// read it: one comma (or point) followed by other than exactly three digits ("3,0827", "1,5",
// "2,125E3"), or after a leading zero, no digit or more than three ("0,758", ",5", "1234,567").
// A cell such as "782,758" or "1.234" proves nothing. A text is read with the mark its cells
// prove; when none proves either, the cells without a mark read as usual and a cell that reads
// both ways is an error that names it and asks for the mark, never a guess.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace core {

// What the user said for a text that proves no mark (--decimal, the plate dialog's box): nothing
// (the default; its doubtful cells are then errors), a point or a comma. What a text proves
// stands whatever the choice.
enum class DecimalChoice { Evidence, Point, Comma };

// The mark a text is read with. Undecided: nothing in it proves a mark.
enum class DecimalMark { Point, Comma, Undecided };

// What one cell (trimmed) shows: nothing (no mark, or not a number either way), a mark, or a
// number that reads both ways.
enum class DecimalEvidence { None, Point, Comma, Ambiguous };
DecimalEvidence CellEvidence(QStringView cell);

// The evidence of a text's cells, gathered cell by cell.
class DecimalTally {
 public:
  void Add(QStringView cell);
  // The mark the cells prove: a point where any cell proves one (a comma in such a text is then
  // no number), else a comma where any cell proves one; else the one chosen, or Undecided.
  DecimalMark Mark(DecimalChoice choice) const;

 private:
  bool m_point = false;
  bool m_comma = false;
};

// A trimmed cell read with the mark: with a comma, a point makes it no number (it would be a
// thousands separator); Undecided when the mark is and the cell reads both ways.
struct DecimalCell {
  std::optional<double> Value;
  bool Undecided = false;
};
DecimalCell ReadDecimalCell(QStringView cell, DecimalMark mark);

// The two readings of a cell that reads both ways, for the message that asks for the mark:
// "782.758" and "782758".
QString DecimalReading(QStringView cell);
QString ThousandsReading(QStringView cell);

}  // namespace core
