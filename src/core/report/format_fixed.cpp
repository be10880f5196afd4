#include "core/report/format_fixed.h"

#include <cmath>

namespace core {
namespace {

bool HasNonZeroDigit(const QString& text) {
  for (QChar c : text) {
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9')) return true;
  }
  return false;
}

QString Unsigned(double magnitude, int decimals) {
  if (std::isnan(magnitude)) return QStringLiteral("NAN");
  if (std::isinf(magnitude)) return QStringLiteral("INF");
  return QString::number(magnitude, 'f', decimals);  // always the C locale's "."
}

}  // namespace

QString FormatFixed(int width, int decimals, double value) {
  QString text = Unsigned(std::abs(value), decimals);
  const bool shownNonZero = std::isinf(value) || HasNonZeroDigit(text);
  if (std::signbit(value) && !std::isnan(value) && shownNonZero) text.prepend(QLatin1Char('-'));
  return text.rightJustified(width, QLatin1Char(' '));
}

QString FixedOrDashes(int width, int decimals, double value) {
  if (std::isfinite(value)) return FormatFixed(width, decimals, value);
  return QStringLiteral("------").rightJustified(width, QLatin1Char(' '));
}

}  // namespace core
