// Numbers as the dialogs show and read them: the general format with up to 15 significant
// digits, and the reading of a number typed into an edit box.
#pragma once

#include <QString>
#include <optional>

namespace core {

// Fixed notation while the integer part has at most 15 digits and |x| >= 0.00001, otherwise
// "E" notation ("1E-7", "1.5E20"); trailing zeros and a bare decimal point are dropped.
QString FloatToText(double x);

// The data table's number syntax (ParseNumber) with blanks and control characters around it
// ignored: an optional sign, digits with an optional ".", an optional exponent. Anything else,
// and a value too large for a double, is not a number.
std::optional<double> TextToFloat(const QString& text);

}  // namespace core
