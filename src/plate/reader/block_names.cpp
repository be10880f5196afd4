#include "plate/reader/block_names.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "plate/reader/label_words.h"

namespace plate {

namespace {

constexpr qsizetype kLabelReach = 12;  // rows above a grid where its label may stand

// What the rows say, each row's view of the statements above it.
struct SheetFacts {
  std::vector<QString> PlateBefore;      // the plate stated above the row, within its section
  std::vector<qsizetype> SectionBefore;  // the row of the section start above it, or -1
  std::map<qsizetype, PlateSection> Sections;
  std::vector<std::vector<double>> Wavelengths;  // stated on the row
  std::optional<double> OnlyWavelength;          // when the sheet states one only
};

SheetFacts ReadFacts(const ReaderSheet& sheet) {
  SheetFacts facts;
  const auto rows = static_cast<std::size_t>(sheet.RowCount());
  facts.PlateBefore.resize(rows);
  facts.SectionBefore.resize(rows, -1);
  facts.Wavelengths.resize(rows);
  QString plate;
  qsizetype section = -1;
  std::set<double> stated;
  for (qsizetype r = 0; r < sheet.RowCount(); ++r) {
    const QStringList& row = sheet.Rows[static_cast<std::size_t>(r)];
    if (IsSectionEnd(row)) {
      plate.clear();
      section = -1;
    }
    facts.PlateBefore[r] = plate;
    facts.SectionBefore[r] = section;
    if (std::optional<PlateSection> start = SectionStart(row)) {
      section = r;
      facts.Sections[r] = std::move(*start);
    }
    if (const std::optional<QString> named = StatedPlate(sheet, r)) plate = *named;
    facts.Wavelengths[r] = StatedWavelengths(row);
    stated.insert(facts.Wavelengths[r].begin(), facts.Wavelengths[r].end());
  }
  if (stated.size() == 1) facts.OnlyWavelength = *stated.begin();
  return facts;
}

QString LabelAbove(const ReaderSheet& sheet, qsizetype top, qsizetype floor) {
  for (qsizetype r = top - 1; r >= floor && r >= top - kLabelReach; --r) {
    const QString label = RowLabel(sheet.Rows[static_cast<std::size_t>(r)]);
    if (!label.isEmpty()) return label;
  }
  return {};
}

std::optional<double> WavelengthAbove(const SheetFacts& facts, qsizetype top, qsizetype floor) {
  for (qsizetype r = top - 1; r >= floor && r >= top - kLabelReach; --r) {
    const std::vector<double>& stated = facts.Wavelengths[static_cast<std::size_t>(r)];
    if (stated.size() == 1) return stated.front();
  }
  return std::nullopt;
}

// Where a grid stands among the others: the first row below the grids above it, and its group's
// place in its plate section.
struct GridPlace {
  qsizetype Floor = 0;
  const PlateSection* Section = nullptr;
  int Group = 0;
};

NamedGrid Named(const ReaderSheet& sheet,
                const SheetFacts& facts,
                FoundGrid grid,
                const GridPlace& place) {
  NamedGrid named;
  const QString above = LabelAbove(sheet, grid.Top, place.Floor);
  named.InLayout = above.compare(QLatin1StringView("Layout"), Qt::CaseInsensitive) == 0;
  named.Plate = !grid.ListPlate.isEmpty() ? grid.ListPlate
                                          : facts.PlateBefore[static_cast<std::size_t>(grid.Top)];
  const bool reduced = place.Section && place.Group >= place.Section->Reads;
  for (const QString& title :
       {grid.Beside, grid.Listed ? grid.Header : QString(), above,
        place.Section ? QStringLiteral("Plate: ") + place.Section->Plate : QString(), grid.Corner,
        sheet.Name}) {
    if (named.Title.isEmpty()) named.Title = title;
  }
  named.Derived = IsDerivedLabel(named.Title) || reduced;
  if (reduced) named.Title += QStringLiteral(" (reduced)");
  named.Wavelength = LabelWavelength(grid.Beside);
  if (!named.Wavelength) named.Wavelength = LabelWavelength(named.Title);
  if (!named.Wavelength && place.Section && !reduced &&
      grid.Side < static_cast<int>(place.Section->Wavelengths.size()))
    named.Wavelength = place.Section->Wavelengths[static_cast<std::size_t>(grid.Side)];
  if (!named.Wavelength && !named.Derived) {
    named.Wavelength = WavelengthAbove(facts, grid.Top, place.Floor);
    if (!named.Wavelength) named.Wavelength = facts.OnlyWavelength;
  }
  named.Grid = std::move(grid);
  return named;
}

}  // namespace

std::vector<NamedGrid> NameGrids(const ReaderSheet& sheet, std::vector<FoundGrid> grids) {
  std::stable_sort(grids.begin(), grids.end(), [](const FoundGrid& a, const FoundGrid& b) {
    return std::tie(a.Top, a.Left, a.SubRow) < std::tie(b.Top, b.Left, b.SubRow);
  });
  const SheetFacts facts = ReadFacts(sheet);
  std::vector<NamedGrid> named;
  qsizetype floor = 0, bottoms = 0, groupTop = -1;
  // Per section: the grid groups seen (grids under one heading row are one group).
  struct Groups {
    qsizetype LastTop = -1;
    int Count = 0;
  };
  std::map<qsizetype, Groups> groups;
  for (FoundGrid& grid : grids) {
    GridPlace place;
    if (grid.Top != groupTop) {
      floor = bottoms;
      groupTop = grid.Top;
    }
    place.Floor = floor;
    bottoms = std::max(bottoms, grid.Bottom + 1);
    const qsizetype section = facts.SectionBefore[static_cast<std::size_t>(grid.Top)];
    if (section >= 0) {
      place.Section = &facts.Sections.at(section);
      Groups& seen = groups[section];
      if (grid.Top != seen.LastTop) {
        seen.LastTop = grid.Top;
        ++seen.Count;
      }
      place.Group = seen.Count - 1;
    }
    named.push_back(Named(sheet, facts, std::move(grid), place));
  }
  return named;
}

}  // namespace plate
