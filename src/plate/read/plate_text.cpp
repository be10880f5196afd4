#include "plate/read/plate_text.h"

#include <map>

#include "core/table/number_text.h"
#include "plate/read/plate_fields.h"

namespace plate {

namespace {

struct TextRow {
  int Line = 0;  // 1-based
  QStringList Fields;
};

PlateRead<PlateCells> Failure(int line,
                              int column,
                              PlateIssue issue,
                              const QStringList& args = {},
                              const PlateFormat& format = kPlate96) {
  return {std::nullopt, PlateError(issue, args, {line, column, std::nullopt}, format)};
}

int FilledCount(const QStringList& fields) {
  int count = 0;
  for (const QString& field : fields) count += field.isEmpty() ? 0 : 1;
  return count;
}

bool IsBlank(const TextRow& row) { return FilledCount(row.Fields) == 0; }

// "A1<sep>value": a well name and at most one cell more.
bool IsWellLine(const TextRow& row) {
  return row.Fields.size() >= 2 && FilledCount(row.Fields) <= 2 && ParseWellName(row.Fields[0]);
}

bool IsWellList(const std::vector<TextRow>& rows) {
  if (IsWellLine(rows[0])) return true;
  return rows.size() >= 2 && FilledCount(rows[0].Fields) <= 2 && IsWellLine(rows[1]);
}

// 1, 2, ..., n after an optional corner cell, then only empty cells; the n, or 0.
int ColumnHeadingCount(const QStringList& fields) {
  qsizetype end = fields.size();
  while (end > 0 && fields[end - 1].isEmpty()) --end;
  const qsizetype first = !fields.isEmpty() && fields[0] == QLatin1String("1") ? 0 : 1;
  if (end - first < 2) return 0;
  for (qsizetype i = first; i < end; ++i) {
    if (fields[i] != QString::number(i - first + 1)) return 0;
  }
  return static_cast<int>(end - first);
}

PlateCells EmptyCells(const PlateFormat& format, QChar separator) {
  PlateCells cells;
  cells.Format = format;
  cells.Texts.resize(format.WellCount());
  cells.Places.resize(format.WellCount());
  cells.Separator = separator;
  return cells;
}

PlateRead<PlateCells> ReadWellList(const std::vector<TextRow>& rows, QChar separator) {
  struct Entry {
    QString Text;
    CellPlace Place;
  };
  std::map<int, Entry> byWell;  // keyed by the index on a 384-well plate
  PlateFormat format = kPlate96;
  for (std::size_t r = IsWellLine(rows[0]) ? 0 : 1; r < rows.size(); ++r) {
    const TextRow& row = rows[r];
    if (IsBlank(row)) continue;
    const std::optional<Well> well = ParseWellName(row.Fields[0]);
    if (!well) {
      return Failure(row.Line, 1, PlateIssue::NotAWell, {row.Fields[0]});
    }
    for (qsizetype f = 2; f < row.Fields.size(); ++f) {
      if (!row.Fields[f].isEmpty()) {
        return Failure(row.Line, static_cast<int>(f) + 1, PlateIssue::WellLineCells);
      }
    }
    const auto [entry, added] = byWell.try_emplace(
        WellIndex(kPlate384, *well),
        Entry{row.Fields.size() > 1 ? row.Fields[1] : QString(), CellPlace{row.Line, 2}});
    if (!added) {
      return Failure(row.Line, 1, PlateIssue::WellTwice,
                     {WellName(*well), QString::number(entry->second.Place.Line)});
    }
    if (!Contains(kPlate96, *well)) format = kPlate384;
  }
  PlateCells cells = EmptyCells(format, separator);
  for (const auto& [index, entry] : byWell) {
    const int at = WellIndex(format, WellAt(kPlate384, index));
    cells.Texts[at] = entry.Text;
    cells.Places[at] = entry.Place;
  }
  return {cells, {}};
}

PlateRead<PlateCells> ReadGrid(const std::vector<TextRow>& rows, QChar separator) {
  const auto isPlateRowCount = [](std::size_t n) { return n == 8 || n == 16; };
  const int headingCount = ColumnHeadingCount(rows[0].Fields);
  const bool headed = headingCount > 0 && isPlateRowCount(rows.size() - 1);
  const std::vector<TextRow> data(rows.begin() + (headed ? 1 : 0), rows.end());
  if (!isPlateRowCount(data.size())) {
    if (data.size() < 8) {
      return Failure(data.back().Line, 0, PlateIssue::TooFewRows, {QString::number(data.size())});
    }
    const int extra = data.size() < 16 ? 8 : 16;
    return Failure(data[extra].Line, 0, PlateIssue::ExtraRow, {QString::number(extra + 1)});
  }
  const PlateFormat format = data.size() == 8 ? kPlate96 : kPlate384;
  if (headed && headingCount > format.Columns) {
    return Failure(rows[0].Line, 0, PlateIssue::HeadingsBeyondPlate,
                   {QString::number(headingCount)}, format);
  }
  const bool rowHeadings = data[0].Fields[0].compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
  PlateCells cells = EmptyCells(format, separator);
  for (int r = 0; r < format.Rows; ++r) {
    const TextRow& row = data[r];
    if (rowHeadings && row.Fields[0].compare(RowLetter(r), Qt::CaseInsensitive) != 0) {
      return Failure(row.Line, 1, PlateIssue::RowHeadingOutOfOrder, {row.Fields[0], RowLetter(r)});
    }
    const int offset = rowHeadings ? 1 : 0;
    for (qsizetype f = offset; f < row.Fields.size(); ++f) {
      const int column = static_cast<int>(f) - offset;
      if (column < format.Columns) {
        cells.Texts[WellIndex(format, {r, column})] = row.Fields[f];
        cells.Places[WellIndex(format, {r, column})] = {row.Line, static_cast<int>(f) + 1};
      } else if (!row.Fields[f].isEmpty()) {
        return Failure(row.Line, static_cast<int>(f) + 1, PlateIssue::RowTooLong,
                       {RowLetter(r), QString::number(format.Columns)}, format);
      }
    }
  }
  return {cells, {}};
}

}  // namespace

PlateRead<PlateCells> ReadPlateCells(const QString& text) {
  const QStringList lines = TextLines(text);
  qsizetype first = 0, last = lines.size() - 1;
  while (first <= last && core::TrimBlanks(lines[first]).isEmpty()) ++first;
  while (last >= first && core::TrimBlanks(lines[last]).isEmpty()) --last;
  if (first > last) return Failure(0, 0, PlateIssue::NoPlate);
  const std::optional<QChar> separator = FindSeparator(lines[first]);
  if (!separator) {
    return Failure(static_cast<int>(first) + 1, 0, PlateIssue::NoSeparator);
  }
  std::vector<TextRow> rows;
  for (qsizetype i = first; i <= last; ++i) {
    const LineFields fields = SplitLineFields(lines[i], *separator);
    if (fields.UnterminatedQuote != 0) {
      return Failure(static_cast<int>(i) + 1, fields.UnterminatedQuote, PlateIssue::OpenQuote);
    }
    rows.push_back({static_cast<int>(i) + 1, fields.Fields});
  }
  return IsWellList(rows) ? ReadWellList(rows, *separator) : ReadGrid(rows, *separator);
}

}  // namespace plate
