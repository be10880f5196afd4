#include "plate/run/plate_contents.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "assay/output/assay_texts.h"
#include "assay/samples/reader_texts.h"

namespace plate {

namespace {

using ContentsRead = PlateRead<PlateContents>;

ContentsRead Failure(PlateIssue issue,
                     const QStringList& args = {},
                     const PlateErrorPlace& place = {},
                     const PlateFormat& format = kPlate96) {
  return {std::nullopt, PlateError(issue, args, place, format)};
}

// The shortest text that reads back as the same double, as Qt's shortest form writes it (which
// drops the sign of a zero).
QString ExactText(double value) {
  if (value == 0 && std::signbit(value)) return QStringLiteral("-0");
  return assay::ExactNumber(value);
}

// The response of a used well (a number, or a reader's text in `unread`), or the failure it is.
std::optional<ContentsRead> ReadResponse(
    const PlateGrid& grid, Well well, const QString& label, double& response, QString& unread) {
  const PlateFormat& format = grid.Cells.Format;
  if (!Contains(format, well)) {
    return Failure(PlateIssue::WellOutsideGrid, {WellName(well), label}, {0, 0, well}, format);
  }
  const int at = WellIndex(format, well);
  if (const std::optional<double> value = grid.Values[at]) {
    response = *value;
    return std::nullopt;
  }
  const QString& cell = grid.Cells.Texts[at];
  if (cell.isEmpty())
    return Failure(PlateIssue::WellWithoutValue, {WellName(well), label}, {0, 0, well});
  if (assay::ClassifyReaderText(cell) != assay::ReaderText::None) {
    unread = cell;
    return std::nullopt;
  }
  const CellPlace& place = grid.Cells.Places[at];
  if (core::ReadDecimalCell(cell, grid.Mark).Undecided) {
    return Failure(
        PlateIssue::WellUndecidedDecimal,
        {WellName(well), label, cell, core::DecimalReading(cell), core::ThousandsReading(cell)},
        {place.Line, place.Column, well});
  }
  return Failure(PlateIssue::WellNotANumber, {WellName(well), label, cell},
                 {place.Line, place.Column, well});
}

// "C1 OVRFLW, C2 OVRFLW": wells left out, for a rejection that has none left.
QString UnreadList(const std::vector<UnreadWell>& unread, WellRole role, int level) {
  QStringList wells;
  for (const UnreadWell& well : unread) {
    if (well.Role != role) continue;
    if (role == WellRole::Standard && ClassifyLabel(well.Label).Level != level) continue;
    wells << WellName(well.Position) + u' ' + well.Text;
  }
  return wells.join(QStringLiteral(", "));
}

// A level, or the blanks, with every well left out.
std::optional<ContentsRead> CheckReadings(const PlateContents& contents,
                                          const std::set<int>& levels,
                                          bool blanksInLayout) {
  for (int level : levels) {
    const bool read = std::any_of(contents.Standards.begin(), contents.Standards.end(),
                                  [&](const StandardWell& w) { return w.Level == level; });
    if (read) continue;
    const auto first =
        std::find_if(contents.Unread.begin(), contents.Unread.end(), [&](const UnreadWell& w) {
          return w.Role == WellRole::Standard && ClassifyLabel(w.Label).Level == level;
        });
    return Failure(PlateIssue::LevelWithoutReading,
                   {QString::number(level), UnreadList(contents.Unread, WellRole::Standard, level)},
                   {0, 0, first->Position}, contents.Format);
  }
  if (blanksInLayout && contents.BlankWells.empty()) {
    const auto first = std::find_if(contents.Unread.begin(), contents.Unread.end(),
                                    [](const UnreadWell& w) { return w.Role == WellRole::Blank; });
    return Failure(PlateIssue::BlanksWithoutReading,
                   {UnreadList(contents.Unread, WellRole::Blank, 0)}, {0, 0, first->Position},
                   contents.Format);
  }
  return std::nullopt;
}

// A standard level needs its concentration and a QC its nominal concentration.
std::optional<ContentsRead> CheckTableEntry(const WellLabel& label,
                                            Well well,
                                            const PlateTables& tables) {
  if (label.Role == WellRole::Standard && !tables.Standards.contains(label.Level)) {
    return Failure(PlateIssue::LevelWithoutConcentration,
                   {QString::number(label.Level), WellName(well)}, {0, 0, well});
  }
  if (label.Role == WellRole::Qc && !tables.QcNominals.contains(label.Name)) {
    return Failure(PlateIssue::QcWithoutNominal, {label.Name, WellName(well)}, {0, 0, well});
  }
  return std::nullopt;
}

double DilutionOf(const PlateTables& tables, const QString& name) {
  const auto found = tables.Dilutions.find(name);
  return found != tables.Dilutions.end() ? found->second : 1.0;
}

}  // namespace

std::vector<assay::SampleInput> PlateContents::SampleInputs() const {
  std::vector<assay::SampleInput> inputs;
  inputs.reserve(Samples.size() + Qcs.size());
  for (const SampleWell& well : Samples) inputs.push_back(well.Input);
  for (const SampleWell& well : Qcs) inputs.push_back(well.Input);
  return inputs;
}

PlateRead<PlateContents> BuildPlateContents(const PlateGrid& grid,
                                            const PlateLayout& layout,
                                            const PlateTables& tables) {
  PlateContents contents;
  contents.Format = grid.Cells.Format;
  std::map<int, std::vector<StandardWell>> levels;
  std::set<int> levelsInLayout;
  bool blanksInLayout = false;
  double blankSum = 0;
  for (int i = 0; i < layout.Format.WellCount(); ++i) {
    const WellLabel label = ClassifyLabel(layout.Labels[i]);
    if (label.Role == WellRole::Unused) continue;
    const Well well = WellAt(layout.Format, i);
    if (auto doubtful = DoubtfulLabelError(label, well))
      return ContentsRead{std::nullopt, *doubtful};
    if (auto failure = CheckTableEntry(label, well, tables)) return *failure;
    double response = 0;
    QString unread;
    if (auto failure = ReadResponse(grid, well, layout.Labels[i], response, unread)) {
      return *failure;
    }
    if (label.Role == WellRole::Standard) levelsInLayout.insert(label.Level);
    blanksInLayout = blanksInLayout || label.Role == WellRole::Blank;
    if (!unread.isEmpty()) contents.Unread.push_back({well, layout.Labels[i], label.Role, unread});
    const bool read = unread.isEmpty();
    switch (label.Role) {
      case WellRole::Standard:
        if (read) {
          levels[label.Level].push_back(
              {well, label.Level, tables.Standards.at(label.Level), response});
        }
        break;
      case WellRole::Blank:
        if (!read) break;
        contents.BlankWells.push_back(well);
        contents.BlankResponses.push_back(response);
        blankSum += response;
        break;
      case WellRole::Qc:
        contents.QcNominals[label.Name] = tables.QcNominals.at(label.Name);
        contents.Qcs.push_back(
            {well, {label.Name, response, DilutionOf(tables, label.Name), unread}});
        break;
      case WellRole::Unknown:
        contents.Samples.push_back(
            {well, {label.Name, response, DilutionOf(tables, label.Name), unread}});
        break;
      case WellRole::Unused:
        break;
    }
  }
  if (levelsInLayout.empty()) return Failure(PlateIssue::NoStandardWells);
  for (const auto& [level, wells] : levels) {
    contents.Standards.insert(contents.Standards.end(), wells.begin(), wells.end());
  }
  if (auto failure = CheckReadings(contents, levelsInLayout, blanksInLayout)) return *failure;
  if (!contents.BlankWells.empty()) {
    contents.BlankMean = blankSum / static_cast<double>(contents.BlankWells.size());
    // Subtracting an infinite mean would leave no response a number.
    if (!std::isfinite(blankSum)) {
      QStringList wells;
      for (const Well& blank : contents.BlankWells) wells << WellName(blank);
      return Failure(PlateIssue::BlankMeanOverflow, {wells.join(QStringLiteral(", "))});
    }
  }
  return {contents, {}};
}

QStringList UnreadWellNotes(const PlateContents& contents) {
  QStringList notes;
  for (const UnreadWell& well : contents.Unread) {
    if (well.Role != WellRole::Standard && well.Role != WellRole::Blank) continue;
    notes << QStringLiteral("well %1 (%2): \"%3\" left out of %4")
                 .arg(WellName(well.Position), well.Label, well.Text,
                      well.Role == WellRole::Blank ? QStringLiteral("the blanks")
                                                   : QStringLiteral("its standard level"));
  }
  return notes;
}

PlateRead<core::DataTable> StandardsTable(const PlateContents& contents) {
  const int count = static_cast<int>(contents.Standards.size());
  if (count > core::DataTable::kLastRow) {
    return {std::nullopt,
            PlateError(PlateIssue::TooManyStandardWells,
                       {QString::number(count), QString::number(core::DataTable::kLastRow)})};
  }
  core::DataTable table;
  for (int row = 1; row <= count; ++row) {
    const StandardWell& standard = contents.Standards[row - 1];
    table.SetCell(core::DataTable::kXColumn, row, ExactText(standard.Concentration));
    table.SetCell(core::DataTable::kYColumn, row, ExactText(standard.Response));
  }
  return {table, {}};
}

core::CalcInputs PlateInputs(const core::CalcInputs& inputs,
                             const PlateContents& contents,
                             bool blankBackground) {
  core::CalcInputs plateInputs = inputs;
  if (blankBackground && contents.BlankMean) {
    plateInputs.SubtractBackground = true;
    plateInputs.BackgroundText = ExactText(*contents.BlankMean);
    plateInputs.BackgroundExact = *contents.BlankMean;
  }
  return plateInputs;
}

PlateTextError CheckLayoutTables(const PlateLayout& layout, const PlateTables& tables) {
  int standards = 0;
  for (int i = 0; i < layout.Format.WellCount(); ++i) {
    const WellLabel label = ClassifyLabel(layout.Labels[i]);
    const Well well = WellAt(layout.Format, i);
    if (auto doubtful = DoubtfulLabelError(label, well)) return *doubtful;
    if (auto failure = CheckTableEntry(label, well, tables)) return failure->Error;
    standards += label.Role == WellRole::Standard ? 1 : 0;
  }
  if (standards == 0) return PlateError(PlateIssue::NoStandardWells);
  if (standards > core::DataTable::kLastRow) {
    return PlateError(PlateIssue::TooManyStandardWells,
                      {QString::number(standards), QString::number(core::DataTable::kLastRow)});
  }
  return {};
}

QString StandardRowName(const PlateContents& contents, int row) {
  const StandardWell& standard = contents.Standards.at(row - 1);
  return QStringLiteral("S%1 in %2").arg(standard.Level).arg(WellName(standard.Position));
}

}  // namespace plate
