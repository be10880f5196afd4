// Fixed-point number texts of the regression report.
#pragma once

#include <QString>

namespace core {

// value with exactly `decimals` decimals (no decimal point for 0), right-aligned by blanks to at
// least `width` characters; a longer text is not cut. A value that rounds to zero shows no minus
// sign, so a perfect fit's residuals read 0.0000, not -0.0000. Not finite: "INF", "-INF", "NAN".
QString FormatFixed(int width, int decimals, double value);

// FormatFixed for a finite value; for a value that could not be computed, "------" (as the list
// views show it) right-aligned to `width`.
QString FixedOrDashes(int width, int decimals, double value);

}  // namespace core
