#include "assay/output/text_table.h"

#include <algorithm>

namespace assay {

namespace {

// The blocks of wide characters (CJK, Hangul, fullwidth forms) a terminal draws two columns
// wide.
bool IsWide(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
         (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

QString Padded(const QString& cell, int width, Align align) {
  const QString fill(width - DisplayWidth(cell), u' ');
  return align == Align::Left ? cell + fill : fill + cell;
}

QString Line(const QStringList& cells,
             const std::vector<int>& widths,
             const std::vector<Align>& align) {
  QString line;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    if (c > 0) line += QStringLiteral("  ");
    line += Padded(c < static_cast<std::size_t>(cells.size()) ? cells[c] : QString(), widths[c],
                   align[c]);
  }
  while (line.endsWith(u' ')) line.chop(1);
  return line + u'\n';
}

}  // namespace

int DisplayWidth(const QString& text) {
  int width = 0;
  for (char32_t c : text.toUcs4()) width += IsWide(c) ? 2 : 1;
  return width;
}

QString TextTable(const QStringList& header,
                  const std::vector<QStringList>& rows,
                  const std::vector<Align>& align) {
  std::vector<int> widths(align.size(), 0);
  const auto widen = [&](const QStringList& cells) {
    for (std::size_t c = 0; c < widths.size() && c < static_cast<std::size_t>(cells.size()); ++c) {
      widths[c] = std::max(widths[c], DisplayWidth(cells[c]));
    }
  };
  widen(header);
  for (const QStringList& row : rows) widen(row);
  QString table = Line(header, widths, align);
  for (const QStringList& row : rows) table += Line(row, widths, align);
  return table;
}

}  // namespace assay
