#include "app/core/cell_appearance.h"

#include <optional>

#include "app/core/number_text.h"

namespace core {

CellAppearance AppearanceOf(const QString& cellText, const Preferences& settings) {
  const QString trimmed = TrimBlanks(cellText);
  if (trimmed.isEmpty()) return CellAppearance{CellKind::Blank, cellText, 0, false};
  const std::optional<double> value = ParseNumber(trimmed);
  if (!value) return CellAppearance{CellKind::NotNumber, trimmed, settings.NANColor, false};
  if (settings.FixedDecPoint) {
    return CellAppearance{CellKind::Number, FormatFixedDecimals(*value, settings.Decimals),
                          settings.NumColor, true};
  }
  return CellAppearance{CellKind::Number, trimmed, settings.NumColor, false};
}

}  // namespace core
