#include "plate/read/plate_fields.h"

#include "core/table/number_text.h"

namespace plate {

namespace {

constexpr QChar kQuote = u'"';

// The field starting at `at` (blanks before an opening quote allowed); `at` ends past its
// separator, or at the end of the line.
QString NextField(QStringView line, QChar separator, qsizetype& at, bool& unterminated) {
  qsizetype start = at;
  while (start < line.size() && line[start] != separator && line[start].unicode() <= 32) ++start;
  if (start < line.size() && line[start] == kQuote) {
    QString field;
    qsizetype i = start + 1;
    for (;; ++i) {
      if (i >= line.size()) {
        unterminated = true;
        at = line.size();
        return field;
      }
      if (line[i] != kQuote) {
        field += line[i];
      } else if (i + 1 < line.size() && line[i + 1] == kQuote) {
        field += kQuote;
        ++i;
      } else {
        break;
      }
    }
    // Blanks may follow the closing quote; anything else stays part of the field.
    const qsizetype end = line.indexOf(separator, i + 1);
    const QStringView rest = line.mid(i + 1, end < 0 ? -1 : end - i - 1);
    at = end < 0 ? line.size() + 1 : end + 1;
    return field + core::TrimBlanks(rest);
  }
  const qsizetype end = line.indexOf(separator, at);
  const QStringView field = line.mid(at, end < 0 ? -1 : end - at);
  at = end < 0 ? line.size() + 1 : end + 1;
  return core::TrimBlanks(field);
}

}  // namespace

LineFields SplitLineFields(QStringView line, QChar separator) {
  LineFields result;
  qsizetype at = 0;
  while (at <= line.size()) {
    bool unterminated = false;
    result.Fields << NextField(line, separator, at, unterminated);
    if (unterminated && result.UnterminatedQuote == 0) {
      result.UnterminatedQuote = static_cast<int>(result.Fields.size());
    }
  }
  return result;
}

std::optional<QChar> FindSeparator(QStringView line) {
  bool tab = false, semicolon = false, comma = false, quoted = false;
  for (const QChar c : line) {
    if (c == kQuote) quoted = !quoted;
    if (quoted) continue;
    tab = tab || c == u'\t';
    semicolon = semicolon || c == u';';
    comma = comma || c == u',';
  }
  if (tab) return QChar(u'\t');
  if (semicolon) return QChar(u';');
  if (comma) return QChar(u',');
  return std::nullopt;
}

QStringList TextLines(const QString& text) {
  QString normalised = text;
  if (normalised.startsWith(QChar(0xFEFF))) normalised.remove(0, 1);
  normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  normalised.replace(u'\r', u'\n');
  return normalised.split(u'\n');
}

QString QuotedField(const QString& field) {
  if (!field.contains(u'\t') && !field.contains(kQuote) && !field.contains(u'\n') &&
      !field.contains(u'\r')) {
    return field;
  }
  QString quoted = field;
  quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return kQuote + quoted + kQuote;
}

std::optional<double> CellNumber(const QString& cell, bool decimalComma) {
  if (!decimalComma) return core::ParseNumber(cell);
  QString text = cell;
  text.replace(u',', u'.');
  return core::ParseNumber(text);
}

}  // namespace plate
