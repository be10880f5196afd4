#include "workbench/plate/plate_import.h"

#include <set>

#include "assay/output/assay_texts.h"
#include "plate/read/plate_errors.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {

namespace {

QString TableWords(ImportSource source) {
  switch (source) {
    case ImportSource::Standards:
      return QStringLiteral("标准品浓度表");
    case ImportSource::Dilutions:
      return QStringLiteral("稀释倍数表");
    case ImportSource::Qcs:
      return QStringLiteral("质控表");
    case ImportSource::Plate:
      break;
  }
  return {};
}

PlateTableKind TableOf(ImportSource source) {
  switch (source) {
    case ImportSource::Dilutions:
      return PlateTableKind::Dilutions;
    case ImportSource::Qcs:
      return PlateTableKind::Qcs;
    default:
      return PlateTableKind::Standards;
  }
}

// A table's rejection: its line is the row, its cell the column (0: the whole row).
PlateImport TableFailure(ImportSource source, const plate::PlateTextError& error) {
  PlateImport failed;
  failed.Source = source;
  failed.Error = error;
  if (error.Line > 0)
    failed.MarkedCell = TableMark{TableOf(source), error.Line - 1, error.Column - 1};
  return failed;
}

// A plate's rejection at its well, and at the table row that lacks an entry.
PlateImport PlateFailure(const plate::PlateTextError& error,
                         const PlateTableSheet& standards,
                         const PlateTableSheet& qcs) {
  PlateImport failed;
  failed.Error = error;
  failed.MarkedWell = error.At;
  const auto markRow = [&failed](const PlateTableSheet& table, const QString& label) {
    const int row = table.RowOf(label);
    if (row >= 0) failed.MarkedCell = TableMark{table.Kind(), row, PlateTableSheet::kValue};
  };
  if (error.Issue == plate::PlateIssue::LevelWithoutConcentration)
    markRow(standards, QStringLiteral("S") + error.Args.value(0));
  if (error.Issue == plate::PlateIssue::QcWithoutNominal) markRow(qcs, error.Args.value(0));
  return failed;
}

int Distinct(const std::vector<plate::SampleWell>& wells) {
  std::set<QString> names;
  for (const plate::SampleWell& well : wells) names.insert(well.Input.Name);
  return static_cast<int>(names.size());
}

}  // namespace

PlateImport ReadPlateImport(const PlateSheet& plate,
                            const PlateTableSheet& standards,
                            const PlateTableSheet& dilutions,
                            const PlateTableSheet& qcs,
                            core::DecimalChoice decimal) {
  const plate::TableReading reading(plate::TableHeader::None, decimal);
  plate::PlateTables tables;
  const auto levels = plate::ReadStandardsTable(standards.Text(), reading);
  if (!levels.Value) return TableFailure(ImportSource::Standards, levels.Error);
  tables.Standards = *levels.Value;
  const auto factors = plate::ReadDilutionTable(dilutions.Text(), reading);
  if (!factors.Value) return TableFailure(ImportSource::Dilutions, factors.Error);
  tables.Dilutions = *factors.Value;
  const auto nominals = plate::ReadQcTable(qcs.Text(), reading);
  if (!nominals.Value) return TableFailure(ImportSource::Qcs, nominals.Error);
  tables.QcNominals = *nominals.Value;

  plate::PlateRead<plate::PlateContents> contents =
      plate::BuildPlateContents(plate.Grid(decimal), plate.Layout(), tables);
  if (!contents.Value) return PlateFailure(contents.Error, standards, qcs);
  const plate::PlateRead<core::DataTable> table = plate::StandardsTable(*contents.Value);
  PlateImport import;
  import.Contents = std::move(contents.Value);
  if (!table.Value) {
    import.Error = table.Error;
    return import;
  }
  import.Standards = *table.Value;
  import.Record = PlateRecord{plate, standards, dilutions, qcs};
  return import;
}

QString ImportProblemWords(const PlateImport& import) {
  if (import.Readable()) return {};
  const QString words = plate::PlateIssueWords(import.Error);
  if (import.Source == ImportSource::Plate || import.Error.Line == 0) return words;
  return TableWords(import.Source) + QStringLiteral("第 %1 行: ").arg(import.Error.Line) + words;
}

QString ImportSummaryWords(const plate::PlateContents& contents, int digits) {
  std::set<int> levels;
  for (const plate::StandardWell& well : contents.Standards) levels.insert(well.Level);
  QStringList parts;
  parts << QStringLiteral("标准品 %1 孔 (%2 个水平)")
               .arg(contents.Standards.size())
               .arg(levels.size());
  if (contents.BlankMean) {
    parts << QStringLiteral("空白 %1 孔 (均值 %2)")
                 .arg(contents.BlankWells.size())
                 .arg(WrittenNumber(*contents.BlankMean, digits, Written::InText));
  }
  if (!contents.Samples.empty()) {
    parts << QStringLiteral("样品 %1 孔 (%2 个)")
                 .arg(contents.Samples.size())
                 .arg(Distinct(contents.Samples));
  }
  if (!contents.Qcs.empty())
    parts << QStringLiteral("质控 %1 孔 (%2 个)")
                 .arg(contents.Qcs.size())
                 .arg(Distinct(contents.Qcs));
  if (!contents.Unread.empty()) {
    QStringList wells;
    for (const plate::UnreadWell& well : contents.Unread) {
      wells << QStringLiteral("%1 (%2) %3")
                   .arg(plate::WellName(well.Position), well.Label, well.Text);
    }
    parts << QStringLiteral("无读数的孔 %1 个, 不计入均值: %2")
                 .arg(contents.Unread.size())
                 .arg(wells.join(QStringLiteral("; ")));
  }
  return parts.join(QStringLiteral(", "));
}

}  // namespace workbench
