// How a data cell is drawn. Only the display changes: the cell keeps the text as typed.
#pragma once

#include <QFontMetrics>
#include <QString>

#include "core/settings/preferences.h"

namespace core {

enum class CellKind {
  Blank,      // nothing but blanks: drawn as the grid draws any cell
  NotNumber,  // NANColor, the trimmed text, left-aligned
  Number,     // NumColor; with FixedDecPoint the value with Decimals decimals, right-aligned,
              // otherwise the trimmed text, left-aligned
};

struct CellAppearance {
  CellKind kind = CellKind::Blank;
  QString text;
  TColor color = 0;
  bool alignRight = false;
  double value = 0;  // the number, for CellKind::Number
};

CellAppearance AppearanceOf(const QString& cellText, const Preferences& settings);

// The text of a number shown in fixed format with `decimals` decimals, fitted to a cell whose
// text may be `width` pixels wide in `metrics`: the fixed text when it fits, otherwise the value
// in exponent form ("1.00000E+12"), with fewer decimals while that is still too wide. The view
// would cut a fixed text that does not fit to its first digits, which misreads the magnitude.
QString NumberTextInWidth(double value, int decimals, int width, const QFontMetrics& metrics);

}  // namespace core
