// The two plate sizes a reader exports, and the names of their wells: rows A-H by columns 1-12
// (96 wells) or rows A-P by columns 1-24 (384 wells). Wells are counted from 0 in both
// directions and stored row by row (A1, A2, ..., A12, B1, ...).
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace plate {

struct PlateFormat {
  int Rows = 8;
  int Columns = 12;
  constexpr int WellCount() const { return Rows * Columns; }
  friend bool operator==(const PlateFormat&, const PlateFormat&) = default;
};

inline constexpr PlateFormat kPlate96{8, 12};
inline constexpr PlateFormat kPlate384{16, 24};

struct Well {
  int Row = 0;     // 0 is row A
  int Column = 0;  // 0 is column 1
  friend bool operator==(const Well&, const Well&) = default;
};

// The position of a well in the row-by-row order of a plate of that format.
inline int WellIndex(const PlateFormat& format, Well well) {
  return well.Row * format.Columns + well.Column;
}
inline Well WellAt(const PlateFormat& format, int index) {
  return {index / format.Columns, index % format.Columns};
}
inline bool Contains(const PlateFormat& format, Well well) {
  return well.Row >= 0 && well.Row < format.Rows && well.Column >= 0 &&
         well.Column < format.Columns;
}

// "A", "B", ... for rows 0, 1, ...
QString RowLetter(int row);
// "A1", "H12", "P24".
QString WellName(Well well);
// A well of a 384-well plate by its name, in either case and with or without a leading zero
// ("c5", "C05"); nothing for any other text.
std::optional<Well> ParseWellName(QStringView text);
// "96-well (8 × 12)" or "384-well (16 × 24)".
QString FormatName(const PlateFormat& format);

}  // namespace plate
