#include "plate/reader/reader_cell.h"

#include "core/table/number_text.h"

namespace plate {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// "12,345", "-1,234,567.25": groups of three digits after a first group of one to three that
// does not start with 0.
bool IsGroupedNumber(QStringView text) {
  qsizetype i = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
  const qsizetype first = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  if (i - first < 1 || i - first > 3 || text[first] == u'0') return false;
  int groups = 0;
  while (i < text.size() && text[i] == u',') {
    for (int d = 1; d <= 3; ++d) {
      if (i + d >= text.size() || !IsDigit(text[i + d])) return false;
    }
    i += 4;
    ++groups;
  }
  if (groups == 0) return false;
  return i == text.size() || text[i] == u'.';
}

}  // namespace

bool HasDecimalPoint(QStringView text) {
  for (qsizetype i = 1; i + 1 < text.size(); ++i) {
    if (text[i] == u'.' && IsDigit(text[i - 1]) && IsDigit(text[i + 1])) return true;
  }
  return false;
}

std::optional<double> ReaderNumber(QStringView text, const NumberMarks& marks) {
  if (const std::optional<double> value = core::ParseNumber(text)) return value;
  if (!text.contains(u',')) return std::nullopt;
  QString changed = text.toString();
  if (IsGroupedNumber(text) && (text.contains(u'.') || marks.PointDecimals)) {
    return core::ParseNumber(changed.remove(u','));
  }
  if (marks.CommaSeparated || text.count(u',') != 1 || text.contains(u'.')) return std::nullopt;
  return core::ParseNumber(changed.replace(u',', u'.'));
}

}  // namespace plate
