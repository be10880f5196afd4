// A well's cell as a reader file holds it: the file's text, and its number when it is one. A
// number is read in the data table's syntax; besides, a decimal comma ("0,02") where commas do
// not separate the cells, and digits grouped by commas ("12,345", "1,234.5") when the number
// has a decimal point or the grid's other numbers use decimal points. Anything else ("OVRFLW",
// "Range?", "Masked") is a non-number and kept as its text.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace plate {

struct ReaderCell {
  QString Text;                 // as the file has it; empty for an empty well
  std::optional<double> Value;  // set when the text is a number
  friend bool operator==(const ReaderCell&, const ReaderCell&) = default;
};

struct NumberMarks {
  bool CommaSeparated = false;  // the cells are separated by commas
  bool PointDecimals = false;   // the grid's numbers have decimal points
};

std::optional<double> ReaderNumber(QStringView text, const NumberMarks& marks);

// Whether a text has a decimal point between digits ("0.5", "12.25"): the evidence for
// NumberMarks::PointDecimals.
bool HasDecimalPoint(QStringView text);

}  // namespace plate
