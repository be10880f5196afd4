#include "core/window/float_text.h"

#include <cmath>

#include "core/table/number_text.h"

namespace core {
namespace {

constexpr int kSignificantDigits = 15;

void DropTrailingZeros(QString& digits) {
  if (!digits.contains(QLatin1Char('.'))) return;
  while (digits.endsWith(QLatin1Char('0'))) digits.chop(1);
  if (digits.endsWith(QLatin1Char('.'))) digits.chop(1);
}

}  // namespace

QString FloatToText(double x) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (x == 0) return QStringLiteral("0");
  // The exponent after rounding to 15 digits decides the notation (9.9999999999999999 is 10).
  const QString scientific = QString::number(x, 'e', kSignificantDigits - 1);
  const qsizetype e = scientific.indexOf(QLatin1Char('e'));
  const int exponent = scientific.mid(e + 1).toInt();
  if (exponent >= kSignificantDigits || exponent < -5) {
    QString mantissa = scientific.left(e);
    DropTrailingZeros(mantissa);
    return mantissa + QLatin1Char('E') + QString::number(exponent);
  }
  QString fixed = QString::number(x, 'f', kSignificantDigits - 1 - exponent);
  DropTrailingZeros(fixed);
  return fixed;
}

std::optional<double> TextToFloat(const QString& text) { return ParseNumber(TrimBlanks(text)); }

}  // namespace core
