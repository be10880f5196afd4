#include "workbench/results/shown_numbers.h"

#include <algorithm>

namespace workbench {

namespace {

// The decimals of the number a text ends in, none when it ends in no plain number; whether the
// number has a decimal point.
struct Decimals {
  int Count = 0;
  bool Point = false;
};

std::optional<Decimals> DecimalsOf(const QString& text) {
  if (text.isEmpty() || !text.back().isDigit()) return std::nullopt;
  qsizetype i = text.size();
  while (i > 0 && text[i - 1].isDigit()) --i;
  if (i > 0 && (text[i - 1] == u'e' || text[i - 1] == u'+' || text[i - 1] == u'-') &&
      text.contains(u'e')) {
    return std::nullopt;  // an exponent
  }
  if (i > 0 && text[i - 1] == u'.') return Decimals{static_cast<int>(text.size() - i), true};
  return Decimals{0, false};
}

// The trailing zeros of a number written with `digits` significant digits: "0.0376" becomes
// "0.0376000", "1000" "1000.00"; an exponent's mantissa the same.
QString WithTrailingZeros(const QString& text, int digits) {
  const qsizetype exponent = text.indexOf(u'e');
  QString mantissa = exponent < 0 ? text : text.left(exponent);
  int significant = 0;
  bool leading = true;
  for (QChar c : mantissa) {
    if (!c.isDigit()) continue;
    if (leading && c == u'0') continue;
    leading = false;
    ++significant;
  }
  if (significant == 0) significant = 1;  // zero itself
  if (significant < digits && !mantissa.contains(u'.')) mantissa += u'.';
  mantissa += QString(std::max(0, digits - significant), u'0');
  return exponent < 0 ? mantissa : mantissa + text.mid(exponent);
}

}  // namespace

QString WrittenNumber(double value, int digits, Written where) {
  const int shown = std::clamp(digits, kMinDigits, kMaxDigits);
  const QString text = QString::number(value, 'g', shown);
  return where == Written::InColumn ? WithTrailingZeros(text, shown) : text;
}

QString WrittenNumber(const std::optional<double>& value, int digits, Written where) {
  return value ? WrittenNumber(*value, digits, where) : kNoValue;
}

QString WrittenPercent(const std::optional<double>& value) {
  return value ? QString::number(*value, 'f', 1) : kNoValue;
}

QString WrittenRange(const std::optional<double>& low,
                     const std::optional<double>& high,
                     int digits,
                     Written where) {
  return u'[' + WrittenNumber(low, digits, where) + QStringLiteral(", ") +
         WrittenNumber(high, digits, where) + u']';
}

std::optional<QString> PartAfterThePoint(const QString& text) {
  const std::optional<Decimals> decimals = DecimalsOf(text);
  if (!decimals) return std::nullopt;
  return decimals->Point ? text.right(decimals->Count + 1) : QString();
}

}  // namespace workbench
