// How the results window writes its numbers, in its tables, its lines, its picture and its copy:
// every value rounded to a number of significant digits (kDefaultDigits; SignificantDigits in the
// settings file's [Assay] section), in fixed notation from 1e-4 up to the digits' power of ten and
// in exponent form beyond. In a table's column a value keeps its trailing zeros (8.59400 beside
// 0.0880241), and the column's numbers line up at the decimal point (AlignedAtThePoint); in a
// line of text, a tick of the picture or the background's box it is written without them. A
// percentage has one decimal; a range is written [low, high], "—" at an open end. The CSV and the
// JSON keep every digit (assay::ExactNumber); the main window's report and lists keep theirs.
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace workbench {

inline constexpr int kDefaultDigits = 6;
inline constexpr int kMinDigits = 2;
inline constexpr int kMaxDigits = 15;

// What stands for no value, in a cell, a line or a range's open end.
inline const QString kNoValue = QStringLiteral("—");

enum class Written { InText, InColumn };

QString WrittenNumber(double value, int digits, Written where);
// "—" for no value.
QString WrittenNumber(const std::optional<double>& value, int digits, Written where);
QString WrittenPercent(const std::optional<double>& value);
// "[1.14365, 1.5053]", "[—, 12.3651]".
QString WrittenRange(const std::optional<double>& low,
                     const std::optional<double>& high,
                     int digits,
                     Written where);

// What of a text follows the decimal point of the number it ends in, the point included ("" for a
// whole number): the part a right-aligned column lines up by, each text leaving room after it for
// the column's widest such part. Nothing for a number in exponent form, or a text that ends in
// no number: it does not take part.
std::optional<QString> PartAfterThePoint(const QString& text);

}  // namespace workbench
