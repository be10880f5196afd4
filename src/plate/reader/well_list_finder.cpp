#include "plate/reader/well_list_finder.h"

#include <set>

#include "core/table/number_text.h"
#include "plate/read/plate_format.h"

namespace plate {

namespace {

constexpr int kMinListWells = 8;

struct ListRun {
  qsizetype WellColumn = 0;
  qsizetype First = 0;  // rows First .. Last
  qsizetype Last = 0;
  std::vector<Well> Wells;
};

// The run of different well names in `column` from `row` on, over rows no grid uses.
ListRun RunFrom(const ReaderSheet& sheet,
                qsizetype row,
                qsizetype column,
                const std::vector<bool>& used) {
  ListRun run{column, row, row - 1, {}};
  std::set<int> seen;
  for (qsizetype r = row; r < sheet.RowCount() && !used[r]; ++r) {
    const std::optional<Well> well = ParseWellName(sheet.Cell(r, column));
    if (!well || !seen.insert(WellIndex(kPlate384, *well)).second) break;
    run.Wells.push_back(*well);
    run.Last = r;
  }
  return run;
}

bool MostlyNumbers(const ReaderSheet& sheet, const ListRun& run, qsizetype column) {
  qsizetype numbers = 0;
  for (qsizetype r = run.First; r <= run.Last; ++r) {
    numbers += core::IsNumberText(sheet.Cell(r, column)) ? 1 : 0;
  }
  return 2 * numbers >= run.Last - run.First + 1;
}

bool IsPlateHeading(const QString& heading) {
  return heading.startsWith(QLatin1StringView("plate"), Qt::CaseInsensitive);
}

QString ListPlate(const ReaderSheet& sheet, const ListRun& run, qsizetype width) {
  for (qsizetype c = 0; c < width; ++c) {
    if (c == run.WellColumn || !IsPlateHeading(sheet.Cell(run.First - 1, c))) continue;
    for (qsizetype r = run.First; r <= run.Last; ++r) {
      if (!sheet.Cell(r, c).isEmpty()) return sheet.Cell(r, c);
    }
  }
  return {};
}

FoundGrid ListGrid(const ReaderSheet& sheet, const ListRun& run, qsizetype values) {
  FoundGrid grid;
  grid.Listed = true;
  grid.Top = run.First > 0 ? run.First - 1 : run.First;
  grid.Bottom = run.Last;
  grid.Left = values;
  for (const Well& well : run.Wells) {
    grid.Rows = std::max(grid.Rows, well.Row + 1);
    grid.Columns = std::max(grid.Columns, well.Column + 1);
  }
  grid.Texts.resize(static_cast<std::size_t>(grid.Rows * grid.Columns));
  for (std::size_t i = 0; i < run.Wells.size(); ++i) {
    grid.Text(run.Wells[i].Row, run.Wells[i].Column) =
        sheet.Cell(run.First + static_cast<qsizetype>(i), values);
  }
  grid.Header = sheet.Cell(run.First - 1, values);
  return grid;
}

}  // namespace

std::vector<FoundGrid> FindWellLists(const ReaderSheet& sheet, const std::vector<bool>& used) {
  std::vector<FoundGrid> lists;
  for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
    for (qsizetype c = 0; c < sheet.Width(r); ++c) {
      // A list starts where the row above holds no well name in the same column.
      if (used[r] || ParseWellName(sheet.Cell(r - 1, c))) continue;
      const ListRun run = RunFrom(sheet, r, c, used);
      if (static_cast<int>(run.Wells.size()) < kMinListWells) continue;
      qsizetype width = 0;
      for (qsizetype row = run.First; row <= run.Last; ++row)
        width = std::max(width, sheet.Width(row));
      const QString plate = ListPlate(sheet, run, width);
      for (qsizetype values = 0; values < width; ++values) {
        if (values == run.WellColumn || IsPlateHeading(sheet.Cell(run.First - 1, values)) ||
            !MostlyNumbers(sheet, run, values))
          continue;
        FoundGrid grid = ListGrid(sheet, run, values);
        grid.ListPlate = plate;
        lists.push_back(std::move(grid));
      }
    }
  }
  return lists;
}

}  // namespace plate
