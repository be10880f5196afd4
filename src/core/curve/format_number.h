// The number texts of the list views and of the plot's tick labels.
#pragma once

#include <QString>

namespace core {

// Fixed point with 6 decimals, trailing zeros and then a trailing point removed; "-0" becomes
// "0". 12.5 gives "12.5", 100 gives "100", -1e-7 gives "0".
QString FormatNumber(double x);

}  // namespace core
