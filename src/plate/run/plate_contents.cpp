#include "plate/run/plate_contents.h"

#include <QLocale>
#include <cmath>

namespace plate {

namespace {

using ContentsRead = PlateRead<PlateContents>;

ContentsRead Failure(PlateIssue issue,
                     const QStringList& args = {},
                     const PlateErrorPlace& place = {},
                     const PlateFormat& format = kPlate96) {
  return {std::nullopt, PlateError(issue, args, place, format)};
}

// The shortest text that reads back as the same double (Qt drops the sign of a zero).
QString ExactText(double value) {
  if (value == 0 && std::signbit(value)) return QStringLiteral("-0");
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// The response of a used well, or the failure it is.
std::optional<ContentsRead> ReadResponse(const PlateGrid& grid,
                                         Well well,
                                         const QString& label,
                                         double& response) {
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
  double blankSum = 0;
  for (int i = 0; i < layout.Format.WellCount(); ++i) {
    const WellLabel label = ClassifyLabel(layout.Labels[i]);
    if (label.Role == WellRole::Unused) continue;
    const Well well = WellAt(layout.Format, i);
    if (auto doubtful = DoubtfulLabelError(label, well))
      return ContentsRead{std::nullopt, *doubtful};
    if (auto failure = CheckTableEntry(label, well, tables)) return *failure;
    double response = 0;
    if (auto failure = ReadResponse(grid, well, layout.Labels[i], response)) return *failure;
    switch (label.Role) {
      case WellRole::Standard:
        levels[label.Level].push_back(
            {well, label.Level, tables.Standards.at(label.Level), response});
        break;
      case WellRole::Blank:
        contents.BlankWells.push_back(well);
        contents.BlankResponses.push_back(response);
        blankSum += response;
        break;
      case WellRole::Qc:
        contents.QcNominals[label.Name] = tables.QcNominals.at(label.Name);
        contents.Qcs.push_back({well, {label.Name, response, DilutionOf(tables, label.Name)}});
        break;
      case WellRole::Unknown:
        contents.Samples.push_back({well, {label.Name, response, DilutionOf(tables, label.Name)}});
        break;
      case WellRole::Unused:
        break;
    }
  }
  if (levels.empty()) return Failure(PlateIssue::NoStandardWells);
  for (const auto& [level, wells] : levels) {
    contents.Standards.insert(contents.Standards.end(), wells.begin(), wells.end());
  }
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
