#include "plate/read/plate_fields.h"

#include <algorithm>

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

LineFields SplitLineFields(QStringView line, QChar separator, int most) {
  LineFields result;
  // Room for every field the separators promise (some may be quoted), up to those kept.
  result.Fields.reserve(std::min<qsizetype>(line.count(separator) + 1, most));
  qsizetype at = 0;
  for (int field = 1; at <= line.size(); ++field) {
    bool unterminated = false;
    QString text = NextField(line, separator, at, unterminated);
    if (unterminated && result.UnterminatedQuote == 0) result.UnterminatedQuote = field;
    if (field <= most) {
      result.Fields << std::move(text);
    } else if (!text.isEmpty() && result.FilledBeyond == 0) {
      result.FilledBeyond = field;
    }
  }
  return result;
}

LineFields SplitBlankFields(QStringView line, int most) {
  LineFields result;
  qsizetype at = 0;
  for (int field = 1;; ++field) {
    while (at < line.size() && line[at].unicode() <= 32) ++at;
    if (at == line.size()) break;
    const qsizetype start = at;
    while (at < line.size() && line[at].unicode() > 32) ++at;
    if (field <= most) {
      result.Fields << line.sliced(start, at - start).toString();
    } else if (result.FilledBeyond == 0) {
      result.FilledBeyond = field;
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

TextLineReader::TextLineReader(QStringView text)
    : m_text(text), m_at(text.startsWith(QChar(0xFEFF)) ? 1 : 0) {}

bool TextLineReader::Next(QStringView& line) {
  if (m_done) return false;
  qsizetype end = m_at;
  while (end < m_text.size() && m_text[end] != u'\n' && m_text[end] != u'\r') ++end;
  line = m_text.sliced(m_at, end - m_at);
  ++m_number;
  if (end == m_text.size()) {
    m_done = true;
  } else {
    const bool crlf = m_text[end] == u'\r' && end + 1 < m_text.size() && m_text[end + 1] == u'\n';
    m_at = end + (crlf ? 2 : 1);
  }
  return true;
}

bool IsBlankLine(QStringView line) {
  return std::all_of(line.begin(), line.end(), [](QChar c) { return c.unicode() <= 32; });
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

}  // namespace plate
