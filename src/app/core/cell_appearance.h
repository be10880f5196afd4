// How a data cell is drawn. Only the display changes: the cell keeps the text as typed.
#pragma once

#include <QString>

#include "app/core/preferences.h"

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
};

CellAppearance AppearanceOf(const QString& cellText, const Preferences& settings);

}  // namespace core
