#include "core/table/cell_appearance.h"

#include <algorithm>
#include <optional>

#include "core/table/number_text.h"

namespace core {

CellAppearance AppearanceOf(const QString& cellText, const Preferences& settings) {
  const QString trimmed = TrimBlanks(cellText);
  if (trimmed.isEmpty()) return CellAppearance{CellKind::Blank, cellText, 0, false};
  const std::optional<double> value = ParseNumber(trimmed);
  if (!value) return CellAppearance{CellKind::NotNumber, trimmed, settings.NANColor, false};
  if (settings.FixedDecPoint) {
    return CellAppearance{CellKind::Number, FormatFixedDecimals(*value, settings.Decimals),
                          settings.NumColor, true, *value};
  }
  return CellAppearance{CellKind::Number, trimmed, settings.NumColor, false, *value};
}

QString NumberTextInWidth(double value, int decimals, int width, const QFontMetrics& metrics) {
  const QString fixed = FormatFixedDecimals(value, decimals);
  if (metrics.horizontalAdvance(fixed) <= width) return fixed;
  QString exponent;
  for (int shown = std::max(decimals, 0); shown >= 0; --shown) {
    exponent = QString::number(value, 'E', shown);
    if (metrics.horizontalAdvance(exponent) <= width) break;
  }
  return exponent;
}

}  // namespace core
