#include "plate/reader/grid_finder.h"

#include <algorithm>

#include "core/table/number_text.h"
#include "plate/read/plate_format.h"

namespace plate {

namespace {

constexpr int kMaxRows = 16;
constexpr int kMaxColumns = 24;
constexpr int kBlankLinesBetweenRows = 2;

bool IsColumnNumber(const QString& text, int number) {
  const std::optional<double> value = core::ParseNumber(text);
  return value && *value == number;
}

bool IsRowLetter(const QString& text, int row) {
  return text.size() == 1 && text.compare(RowLetter(row), Qt::CaseInsensitive) == 0;
}

struct Run {
  qsizetype Left = 0;
  int Columns = 0;
};

// The runs 1, 2, ..., n (n from 2 to 24) of a row; a run that goes on beyond 24 is no heading.
std::vector<Run> HeadingRuns(const ReaderSheet& sheet, qsizetype row) {
  std::vector<Run> runs;
  for (qsizetype c = 0; c < sheet.Width(row); ++c) {
    if (!IsColumnNumber(sheet.Cell(row, c), 1)) continue;
    int n = 1;
    while (n <= kMaxColumns && IsColumnNumber(sheet.Cell(row, c + n), n + 1)) ++n;
    if (n >= 2 && n <= kMaxColumns) runs.push_back({c, n});
    c += n - 1;
  }
  return runs;
}

bool HasCells(const ReaderSheet& sheet, qsizetype row, qsizetype left, int columns) {
  for (qsizetype c = left; c < left + columns; ++c) {
    if (!sheet.Cell(row, c).isEmpty()) return true;
  }
  return false;
}

// The sheet rows of each plate row: its own line, then its further lines.
using RowLines = std::vector<std::vector<qsizetype>>;

RowLines LabelledRows(const ReaderSheet& sheet, qsizetype first, qsizetype label, const Run& run) {
  RowLines rows;
  qsizetype r = first;
  while (r < sheet.RowCount()) {
    const int next = static_cast<int>(rows.size());
    if (next < kMaxRows && IsRowLetter(sheet.Cell(r, label), next)) {
      rows.push_back({r++});
    } else if (sheet.BlankRow(r)) {
      qsizetype after = r + 1;
      while (after < sheet.RowCount() && after - r < kBlankLinesBetweenRows &&
             sheet.BlankRow(after))
        ++after;
      if (next >= kMaxRows || !IsRowLetter(sheet.Cell(after, label), next)) break;
      r = after;
    } else if (!rows.empty() && sheet.Cell(r, label).isEmpty() &&
               HasCells(sheet, r, run.Left, run.Columns + 1)) {
      rows.back().push_back(r++);
    } else {
      break;
    }
  }
  return rows;
}

RowLines UnlabelledRows(const ReaderSheet& sheet, qsizetype first, const Run& run) {
  RowLines rows;
  for (qsizetype r = first; r < sheet.RowCount() && rows.size() < kMaxRows; ++r) {
    if (!HasCells(sheet, r, run.Left, run.Columns)) break;
    rows.push_back({r});
  }
  return rows;
}

// The label right of the grid on the `line`-th line of its rows: the first one there. A number
// ("450") is a label only when every row has it, not a column without a heading.
QString BesideLabel(const ReaderSheet& sheet, const RowLines& rows, const Run& run, int line) {
  QString label;
  bool same = true;
  for (const auto& row : rows) {
    if (line >= static_cast<int>(row.size())) continue;
    const QString beside = sheet.Cell(row[static_cast<std::size_t>(line)], run.Left + run.Columns);
    if (label.isEmpty()) label = beside;
    same = same && beside == label;
  }
  return core::IsNumberText(label) && !same ? QString() : label;
}

// The grid of the `line`-th line of each row.
FoundGrid GridOfLine(const ReaderSheet& sheet, const RowLines& rows, const Run& run, int line) {
  FoundGrid grid;
  grid.Beside = BesideLabel(sheet, rows, run, line);
  grid.Left = run.Left;
  grid.Rows = static_cast<int>(rows.size());
  grid.Columns = run.Columns;
  grid.SubRow = line;
  grid.Texts.resize(static_cast<std::size_t>(grid.Rows * grid.Columns));
  for (int r = 0; r < grid.Rows; ++r) {
    if (line >= static_cast<int>(rows[r].size())) continue;
    const qsizetype sheetRow = rows[r][static_cast<std::size_t>(line)];
    for (int c = 0; c < grid.Columns; ++c) grid.Text(r, c) = sheet.Cell(sheetRow, run.Left + c);
  }
  return grid;
}

void AddGrids(const ReaderSheet& sheet,
              const RowLines& rows,
              const Run& run,
              qsizetype top,
              std::vector<FoundGrid>& grids) {
  std::size_t lines = 0;
  qsizetype bottom = top;
  for (const auto& row : rows) {
    lines = std::max(lines, row.size());
    bottom = std::max(bottom, row.back());
  }
  for (std::size_t line = 0; line < lines; ++line) {
    FoundGrid grid = GridOfLine(sheet, rows, run, static_cast<int>(line));
    grid.Top = top;
    grid.Bottom = bottom;
    grid.Corner = run.Left > 0 ? sheet.Cell(top, run.Left - 1) : QString();
    grids.push_back(std::move(grid));
  }
}

void MarkUsed(std::vector<bool>& used, qsizetype top, qsizetype bottom) {
  for (qsizetype r = top; r <= bottom; ++r) used[static_cast<std::size_t>(r)] = true;
}

// The grids under the heading row `row`; false when it has none.
bool HeadedGrids(const ReaderSheet& sheet,
                 qsizetype row,
                 std::vector<bool>& used,
                 std::vector<FoundGrid>& grids) {
  int side = 0;
  qsizetype bottom = row;
  for (const Run& run : HeadingRuns(sheet, row)) {
    const qsizetype label = run.Left - 1;
    const RowLines rows = label >= 0 && IsRowLetter(sheet.Cell(row + 1, label), 0)
                              ? LabelledRows(sheet, row + 1, label, run)
                              : UnlabelledRows(sheet, row + 1, run);
    if (rows.empty()) continue;
    const std::size_t first = grids.size();
    AddGrids(sheet, rows, run, row, grids);
    for (std::size_t g = first; g < grids.size(); ++g) {
      grids[g].Side = side;
      bottom = std::max(bottom, grids[g].Bottom);
    }
    ++side;
  }
  if (side == 0) return false;
  MarkUsed(used, row, bottom);
  return true;
}

bool MostlyNumbers(const FoundGrid& grid) {
  int filled = 0, numbers = 0;
  for (const QString& text : grid.Texts) {
    filled += text.isEmpty() ? 0 : 1;
    numbers += core::IsNumberText(text) ? 1 : 0;
  }
  return filled > 0 && 2 * numbers >= filled;
}

// Rows A, B, ... from `row` on in column `label`, without a heading above; false when there are
// not two of them, or their cells reach beyond 24 columns or are mostly not numbers.
bool UnheadedGrid(const ReaderSheet& sheet,
                  qsizetype row,
                  qsizetype label,
                  std::vector<bool>& used,
                  std::vector<FoundGrid>& grids) {
  RowLines rows;
  qsizetype width = 0;
  for (qsizetype r = row; r < sheet.RowCount() && rows.size() < kMaxRows && !used[r] &&
                          IsRowLetter(sheet.Cell(r, label), static_cast<int>(rows.size()));
       ++r) {
    rows.push_back({r});
    width = std::max(width, sheet.Width(r) - label - 1);
  }
  if (rows.size() < 2 || width < 1 || width > kMaxColumns) return false;
  std::vector<FoundGrid> found;
  AddGrids(sheet, rows, {label + 1, static_cast<int>(width)}, row, found);
  if (!MostlyNumbers(found.front())) return false;
  MarkUsed(used, row, found.front().Bottom);
  grids.push_back(std::move(found.front()));
  return true;
}

}  // namespace

std::vector<FoundGrid> FindGrids(const ReaderSheet& sheet, std::vector<bool>& used) {
  std::vector<FoundGrid> grids;
  used.assign(static_cast<std::size_t>(sheet.RowCount()), false);
  for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
    if (!used[r]) HeadedGrids(sheet, r, used, grids);
  }
  for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
    for (qsizetype c = 0; !used[r] && c < sheet.Width(r); ++c) {
      if (IsRowLetter(sheet.Cell(r, c), 0)) UnheadedGrid(sheet, r, c, used, grids);
    }
  }
  std::stable_sort(grids.begin(), grids.end(), [](const FoundGrid& a, const FoundGrid& b) {
    return std::tie(a.Top, a.Left, a.SubRow) < std::tie(b.Top, b.Left, b.SubRow);
  });
  return grids;
}

}  // namespace plate
