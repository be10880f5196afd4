#include "core/table/number_text.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace core {

namespace {

constexpr int kMaxDecimals = 18;

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The parts of a text that matched the syntax, as plain ASCII for the converter.
struct NumberParts {
  std::string text;  // sign, mantissa and exponent without the leading blanks
  bool negative = false;
  int decimalExponent = 0;  // power of ten of the first significant digit (0 for a zero value)
  bool zeroMantissa = true;
};

std::optional<NumberParts> MatchSyntax(QStringView text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n && text[i] == u' ') ++i;
  NumberParts parts;
  // Every character kept is one of the text's from here on: written in place, the length set
  // once at the end.
  parts.text.resize(static_cast<std::size_t>(n - i));
  std::size_t kept = 0;
  const auto keep = [&](char c) { parts.text[kept++] = c; };
  if (i < n && (text[i] == u'+' || text[i] == u'-')) {
    parts.negative = text[i] == u'-';
    if (parts.negative) keep('-');
    ++i;
  }
  int integerDigits = 0;
  int leadingFractionZeros = 0;
  int digits = 0;
  bool afterPoint = false;
  bool significantSeen = false;
  for (; i < n; ++i) {
    const QChar c = text[i];
    if (c == u'.' && !afterPoint) {
      afterPoint = true;
    } else if (IsDigit(c)) {
      ++digits;
      if (c != u'0') significantSeen = true;
      if (!afterPoint && significantSeen) ++integerDigits;
      if (afterPoint && !significantSeen) ++leadingFractionZeros;
    } else {
      break;
    }
    keep(static_cast<char>(c.unicode()));
  }
  if (digits == 0) return std::nullopt;
  int exponent = 0;
  if (i < n && (text[i] == u'E' || text[i] == u'e')) {
    keep('e');
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
      negativeExponent = text[i] == u'-';
      keep(static_cast<char>(text[i].unicode()));
      ++i;
    }
    const qsizetype firstExponentDigit = i;
    for (; i < n && IsDigit(text[i]); ++i) {
      keep(static_cast<char>(text[i].unicode()));
      exponent = std::min(exponent * 10 + (text[i].unicode() - u'0'), 100000);
    }
    if (i == firstExponentDigit) return std::nullopt;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != n) return std::nullopt;
  parts.text.resize(kept);
  parts.zeroMantissa = !significantSeen;
  parts.decimalExponent =
      exponent + (integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1));
  return parts;
}

}  // namespace

QStringView TrimmedBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= 32) ++begin;
  while (end > begin && text[end - 1].unicode() <= 32) --end;
  return text.mid(begin, end - begin);
}

QString TrimBlanks(QStringView text) { return TrimmedBlanks(text).toString(); }

std::optional<double> ParseNumber(QStringView text) {
  const std::optional<NumberParts> parts = MatchSyntax(text);
  if (!parts) return std::nullopt;
  // from_chars does not take a leading "+"; MatchSyntax already dropped it.
  const std::string& ascii = parts->text;
  double value = 0;
  const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small for a double is zero, as an underflowing computation gives; too large is no number.
    if (parts->zeroMantissa || parts->decimalExponent < 0) return parts->negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

bool IsNumberText(QStringView text) { return ParseNumber(text).has_value(); }

QString FormatFixedDecimals(double value, int decimals) {
  QString text = QString::number(value, 'f', std::clamp(decimals, 0, kMaxDecimals));
  if (text.startsWith(u'-') &&
      std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c == u'0' || c == u'.'; })) {
    text.remove(0, 1);
  }
  return text;
}

}  // namespace core
