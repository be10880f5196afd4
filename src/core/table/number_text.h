// The number syntax of the data table, shared by every place that reads a typed value: optional
// leading blanks, an optional sign, decimal digits with an optional decimal point ".", an
// optional exponent ("E" or "e", optional sign, digits), and nothing after. The decimal point is
// always ".", whatever the system locale, so that tables copied on one machine paste on another.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace core {

// The text without the characters of code 32 or less at either end.
QString TrimBlanks(QStringView text);
// The same part of the text, without a copy.
QStringView TrimmedBlanks(QStringView text);

// The value of a text in the number syntax; nothing for any other text (an empty one included)
// and for a magnitude too large for a double. A magnitude too small becomes a signed zero.
std::optional<double> ParseNumber(QStringView text);
bool IsNumberText(QStringView text);

// Fixed-point notation with the given number of decimals (held within 0..18), no fill. A value
// that rounds to zero shows no minus sign.
QString FormatFixedDecimals(double value, int decimals);

}  // namespace core
