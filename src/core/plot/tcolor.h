// Conversion between the stored colour integers (red in the low byte) and Qt's colours.
#pragma once

#include <QColor>

#include "core/settings/preferences.h"

namespace core {

inline QColor ToQColor(TColor color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

inline TColor ToTColor(const QColor& color) {
  return static_cast<TColor>(color.red()) | static_cast<TColor>(color.green()) << 8 |
         static_cast<TColor>(color.blue()) << 16;
}

}  // namespace core
