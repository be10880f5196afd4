#include "plate/reader/text_sheet.h"

#include <array>

#include "plate/read/plate_fields.h"

namespace plate {

namespace {

constexpr std::array<QChar, 3> kSeparators = {u'\t', u';', u','};

QChar MostCommonSeparator(const QString& text) {
  std::array<int, kSeparators.size()> linesWith{};
  TextLineReader lines(text);
  for (QStringView line; lines.Next(line);) {
    std::array<bool, kSeparators.size()> seen{};
    bool quoted = false;
    for (const QChar c : line) {
      if (c == u'"') quoted = !quoted;
      if (quoted) continue;
      for (std::size_t s = 0; s < kSeparators.size(); ++s) seen[s] = seen[s] || c == kSeparators[s];
    }
    for (std::size_t s = 0; s < kSeparators.size(); ++s) linesWith[s] += seen[s] ? 1 : 0;
  }
  std::size_t best = 0;
  for (std::size_t s = 1; s < kSeparators.size(); ++s) {
    if (linesWith[s] > linesWith[best]) best = s;
  }
  return kSeparators[best];
}

// The cells of the text up to each line's last filled one, counted without keeping anything, so
// that a text of millions of short lines is refused before its rows take memory.
bool FitsTheCells(const QString& text, QChar separator) {
  qsizetype cells = 0;
  TextLineReader lines(text);
  for (QStringView line; lines.Next(line);) {
    qsizetype end = line.size();
    while (end > 0 && (line[end - 1] == separator || line[end - 1].unicode() <= 32)) --end;
    if (end > 0) cells += line.first(end).count(separator) + 1;
    if (cells > kMaxReaderCells) return false;
  }
  return true;
}

}  // namespace

std::optional<TextSheet> SplitTextSheet(const QString& text) {
  TextSheet sheet;
  sheet.Separator = MostCommonSeparator(text);
  if (!FitsTheCells(text, sheet.Separator)) return std::nullopt;
  qsizetype cells = 0;
  TextLineReader lines(text);
  for (QStringView line; lines.Next(line);) {
    // Counted before the split, so that one line of separators cannot fill the memory.
    if (cells + line.count(sheet.Separator) + 1 > kMaxReaderCells) return std::nullopt;
    QStringList fields = SplitLineFields(line, sheet.Separator).Fields;
    while (!fields.isEmpty() && fields.back().isEmpty()) fields.removeLast();
    cells += fields.size();
    sheet.Sheet.Rows.push_back(std::move(fields));
  }
  // The line break that ends the last line starts no line.
  if (!sheet.Sheet.Rows.empty() && sheet.Sheet.Rows.back().isEmpty() && text.endsWith(u'\n'))
    sheet.Sheet.Rows.pop_back();
  return sheet;
}

}  // namespace plate
