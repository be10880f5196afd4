#include "plate/read/plate_text.h"

#include <map>

#include "core/table/number_text.h"
#include "plate/read/plate_fields.h"

namespace plate {

namespace {

struct TextRow {
  int Line = 0;  // 1-based
  LineFields Fields;
};

PlateRead<PlateCells> Failure(int line,
                              int column,
                              PlateIssue issue,
                              const QStringList& args = {},
                              const PlateFormat& format = kPlate96) {
  return {std::nullopt, PlateError(issue, args, {line, column, std::nullopt}, format)};
}

int FilledCount(const LineFields& fields) {
  int count = fields.FilledBeyond != 0 ? 1 : 0;
  for (const QString& field : fields.Fields) count += field.isEmpty() ? 0 : 1;
  return count;
}

// "A1<sep>value": a well name and at most one cell more.
bool IsWellLine(const TextRow& row) {
  return row.Fields.Fields.size() >= 2 && FilledCount(row.Fields) <= 2 &&
         ParseWellName(row.Fields.Fields[0]);
}

// 1, 2, ..., n after an optional corner cell, then only empty cells; the n, or 0.
int ColumnHeadingCount(const LineFields& line) {
  const QStringList& fields = line.Fields;
  if (line.FilledBeyond != 0) return 0;
  qsizetype end = fields.size();
  while (end > 0 && fields[end - 1].isEmpty()) --end;
  const qsizetype first = !fields.isEmpty() && fields[0] == QLatin1String("1") ? 0 : 1;
  if (end - first < 2) return 0;
  for (qsizetype i = first; i < end; ++i) {
    if (fields[i] != QString::number(i - first + 1)) return 0;
  }
  return static_cast<int>(end - first);
}

bool StartsWithRowA(const TextRow& row) {
  return row.Fields.Fields[0].compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
}

bool IsPlateRowCount(std::size_t rows) { return rows == 8 || rows == 16; }

PlateCells EmptyCells(const PlateFormat& format, QChar separator) {
  PlateCells cells;
  cells.Format = format;
  cells.Texts.resize(format.WellCount());
  cells.Places.resize(format.WellCount());
  cells.Separator = separator;
  return cells;
}

// The rows hold no blank line.
PlateRead<PlateCells> ReadWellList(const std::vector<TextRow>& rows, QChar separator) {
  struct Entry {
    QString Text;
    CellPlace Place;
  };
  std::map<int, Entry> byWell;  // keyed by the index on a 384-well plate
  PlateFormat format = kPlate96;
  for (std::size_t r = IsWellLine(rows[0]) ? 0 : 1; r < rows.size(); ++r) {
    const TextRow& row = rows[r];
    const QStringList& fields = row.Fields.Fields;
    const std::optional<Well> well = ParseWellName(fields[0]);
    if (!well) {
      return Failure(row.Line, 1, PlateIssue::NotAWell, {fields[0]});
    }
    for (qsizetype f = 2; f < fields.size(); ++f) {
      if (!fields[f].isEmpty()) {
        return Failure(row.Line, static_cast<int>(f) + 1, PlateIssue::WellLineCells);
      }
    }
    if (row.Fields.FilledBeyond != 0)
      return Failure(row.Line, row.Fields.FilledBeyond, PlateIssue::WellLineCells);
    const auto [entry, added] = byWell.try_emplace(
        WellIndex(kPlate384, *well),
        Entry{fields.size() > 1 ? fields[1] : QString(), CellPlace{row.Line, 2}});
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

// A corner cell that no well would hold: empty, or text such as "<>".
bool HasCorner(const TextRow& row) {
  const QString& first = row.Fields.Fields[0];
  return first.isEmpty() || !core::ParseNumber(first);
}

// A first line of column numbers is the heading line when the rows below it make a plate or
// start with row A, or when the whole text would make one and the line starts with a corner
// cell: then a row is missing, since a plate's first row never reads <corner>, 1, 2, ... . A
// first line "1, 2, ..." over exactly a plate's rows stays a row of the plate. `more`: further
// rows follow the ones given.
PlateRead<PlateCells> ReadGrid(const std::vector<TextRow>& rows, QChar separator, bool more) {
  const int headingCount = ColumnHeadingCount(rows[0].Fields);
  const bool headed = headingCount > 0 && rows.size() > 1 &&
                      (IsPlateRowCount(rows.size() - 1) || StartsWithRowA(rows[1]) ||
                       (!more && IsPlateRowCount(rows.size()) && HasCorner(rows[0])));
  const std::vector<TextRow> data(rows.begin() + (headed ? 1 : 0), rows.end());
  if (more || !IsPlateRowCount(data.size())) {
    if (!more && data.size() < 8) {
      const PlateIssue issue = headed && IsPlateRowCount(rows.size())
                                   ? PlateIssue::TooFewRowsBelowHeadings
                                   : PlateIssue::TooFewRows;
      return Failure(data.back().Line, 0, issue, {QString::number(data.size())});
    }
    const int extra = !more && data.size() < 16 ? 8 : 16;
    return Failure(data[extra].Line, 0, PlateIssue::ExtraRow, {QString::number(extra + 1)});
  }
  const PlateFormat format = data.size() == 8 ? kPlate96 : kPlate384;
  if (headed && headingCount > format.Columns) {
    return Failure(rows[0].Line, 0, PlateIssue::HeadingsBeyondPlate,
                   {QString::number(headingCount)}, format);
  }
  const bool rowHeadings = StartsWithRowA(data[0]);
  PlateCells cells = EmptyCells(format, separator);
  for (int r = 0; r < format.Rows; ++r) {
    const TextRow& row = data[r];
    const QStringList& fields = row.Fields.Fields;
    if (rowHeadings && fields[0].compare(RowLetter(r), Qt::CaseInsensitive) != 0) {
      return Failure(row.Line, 1, PlateIssue::RowHeadingOutOfOrder, {fields[0], RowLetter(r)});
    }
    const int offset = rowHeadings ? 1 : 0;
    for (qsizetype f = offset; f < fields.size(); ++f) {
      const int column = static_cast<int>(f) - offset;
      if (column < format.Columns) {
        cells.Texts[WellIndex(format, {r, column})] = fields[f];
        cells.Places[WellIndex(format, {r, column})] = {row.Line, static_cast<int>(f) + 1};
      } else if (!fields[f].isEmpty()) {
        return Failure(row.Line, static_cast<int>(f) + 1, PlateIssue::RowTooLong,
                       {RowLetter(r), QString::number(format.Columns)}, format);
      }
    }
    if (row.Fields.FilledBeyond != 0) {
      return Failure(row.Line, row.Fields.FilledBeyond, PlateIssue::RowTooLong,
                     {RowLetter(r), QString::number(format.Columns)}, format);
    }
  }
  return {cells, {}};
}

// The rows of a text from its first filled line to its last, read one line at a time and kept
// only as far as a plate can reach: a grid's 16 rows with its heading line and one row more, a
// well list's 384 wells with its header and one line more (which must then repeat a well), so
// that neither a long text nor a long line takes more than its own size.
class PlateRows {
 public:
  explicit PlateRows(const QString& text) : m_lines(text) {}

  // The first filled line; false when there is none.
  bool Start(QStringView& first) {
    while (m_lines.Next(first)) {
      if (!IsBlankLine(first)) return true;
    }
    return false;
  }
  int LineNumber() const { return m_lines.Number(); }

  // Reads the rest after the first row; the open quote that stops it, if any.
  std::optional<PlateRead<PlateCells>> Collect(TextRow first, QChar separator);

  std::vector<TextRow> rows;
  bool wellList = false;
  bool more = false;  // a grid goes on past the rows kept

 private:
  static constexpr std::size_t kGridRows = 18;
  static constexpr std::size_t kListLines = 386;

  void KeepBlankLines(std::size_t upTo) {
    for (const int line : m_blankLines) {
      if (rows.size() >= upTo) break;
      rows.push_back({line, LineFields{{QString()}, 0, 0}});
    }
    m_blankLines.clear();
  }

  TextLineReader m_lines;
  std::vector<int> m_blankLines;  // of a grid, since its last filled line: inside it or trailing
};

std::optional<PlateRead<PlateCells>> PlateRows::Collect(TextRow first, QChar separator) {
  const bool firstCouldHead = FilledCount(first.Fields) <= 2;
  wellList = IsWellLine(first);
  rows.push_back(std::move(first));
  QStringView line;
  while (m_lines.Next(line)) {
    const bool blank = IsBlankLine(line);
    if (blank) {
      if (!wellList && m_blankLines.size() < kGridRows) m_blankLines.push_back(m_lines.Number());
      continue;
    }
    TextRow row{m_lines.Number(), SplitLineFields(line, separator, kMostFields)};
    // A header line, then "well<sep>value" right below it.
    if (rows.size() == 1 && m_blankLines.empty() && firstCouldHead && IsWellLine(row))
      wellList = true;
    const std::size_t kept = rows.size() + m_blankLines.size();
    if (kept >= (wellList ? kListLines : kGridRows)) {
      KeepBlankLines(kGridRows);
      more = !wellList;
      return std::nullopt;
    }
    KeepBlankLines(kGridRows);
    if (row.Fields.UnterminatedQuote != 0)
      return Failure(row.Line, row.Fields.UnterminatedQuote, PlateIssue::OpenQuote);
    rows.push_back(std::move(row));
  }
  return std::nullopt;
}

}  // namespace

PlateRead<PlateCells> ReadPlateCells(const QString& text) {
  PlateRows rows(text);
  QStringView firstLine;
  if (!rows.Start(firstLine)) return Failure(0, 0, PlateIssue::NoPlate);
  const std::optional<QChar> separator = FindSeparator(firstLine);
  if (!separator) return Failure(rows.LineNumber(), 0, PlateIssue::NoSeparator);
  TextRow first{rows.LineNumber(), SplitLineFields(firstLine, *separator, kMostFields)};
  if (first.Fields.UnterminatedQuote != 0)
    return Failure(first.Line, first.Fields.UnterminatedQuote, PlateIssue::OpenQuote);
  if (auto quote = rows.Collect(std::move(first), *separator)) return *quote;
  return rows.wellList ? ReadWellList(rows.rows, *separator)
                       : ReadGrid(rows.rows, *separator, rows.more);
}

}  // namespace plate
