#include "plate/run/plate_output.h"

#include <QLocale>
#include <algorithm>

#include "assay/output/csv_records.h"
#include "assay/output/json_text.h"
#include "assay/output/samples_csv.h"
#include "plate/qc/qc_output.h"

namespace plate {

namespace {

QString Field(const char* key, const QString& value) {
  return assay::JsonString(QLatin1String(key)) + QStringLiteral(": ") + value;
}

QString WellNames(const std::vector<Well>& wells) {
  QStringList names;
  for (const Well& well : wells) names << assay::JsonString(WellName(well));
  return assay::JsonArray(names);
}

// The wells of each sample and QC, in the order of their first well.
std::vector<std::pair<QString, std::vector<Well>>> WellsByName(const PlateContents& contents) {
  std::vector<std::pair<QString, std::vector<Well>>> byName;
  for (const auto* wells : {&contents.Samples, &contents.Qcs}) {
    for (const SampleWell& well : *wells) {
      auto entry = std::find_if(byName.begin(), byName.end(),
                                [&](const auto& e) { return e.first == well.Input.Name; });
      if (entry == byName.end()) entry = byName.insert(byName.end(), {well.Input.Name, {}});
      entry->second.push_back(well.Position);
    }
  }
  return byName;
}

QString CsvNumber(const std::optional<double>& value) {
  return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

QString Verdict(bool accepted) {
  return accepted ? QStringLiteral("accepted") : QStringLiteral("rejected");
}

// The number of cells of the samples CSV.
int SampleColumnCount() { return static_cast<int>(assay::SamplesCsvHeader().count(u',')) + 1; }

// The wells of a sample or QC, "A4 B4".
QString WellNamesOf(const std::vector<std::pair<QString, std::vector<Well>>>& wells,
                    const QString& name) {
  QString names;
  for (const auto& [wellsName, positions] : wells) {
    if (wellsName != name) continue;
    for (const Well& well : positions) {
      if (!names.isEmpty()) names += u' ';
      names += WellName(well);
    }
  }
  return names;
}

}  // namespace

QStringList PlateJsonFields(const QString& plate, const PlateRun& run, const QcSettings& settings) {
  const PlateContents& contents = run.Contents;
  QStringList sampleWells;
  for (const auto& [name, wells] : WellsByName(contents))
    sampleWells << assay::JsonString(name) + QStringLiteral(": ") + WellNames(wells);
  return {Field("plate", assay::JsonString(plate)),
          Field("wells", QString::number(contents.Format.WellCount())),
          Field("blankMean", assay::JsonNumber(contents.BlankMean)),
          Field("blankWells", WellNames(contents.BlankWells)),
          Field("sampleWells", u'{' + sampleWells.join(QStringLiteral(", ")) + u'}'),
          Field("qc", run.Qc ? QcJson(*run.Qc, settings) : QStringLiteral("null")),
          Field("runAccepted", assay::JsonBool(RunAccepted(run)))};
}

QString PlateErrorJson(const QString& plate, const QString& error) {
  return assay::JsonObject(
      {{"plate", assay::JsonString(plate)}, {"error", assay::JsonString(error)}});
}

bool RunAccepted(const PlateRun& run) {
  return run.Fitted() && run.Assay.Verdict.Accepted && (!run.Qc || run.Qc->Accepted);
}

QString PlateCsvHeader() {
  return QStringLiteral("plate,") + assay::SamplesCsvHeader() +
         QStringLiteral(",wells,nominal,recovery %,qc,curve,qc run,error\r\n");
}

QString PlateCsvRows(const QString& plate, const PlateRun& run) {
  const QString plateCell = assay::CsvField(plate);
  if (!run.Fitted()) {
    // The plate, empty cells up to the error column.
    return plateCell + QString(SampleColumnCount() + 7, u',') + assay::CsvField(run.Error) +
           QStringLiteral("\r\n");
  }
  const auto wells = WellsByName(run.Contents);
  const QString verdicts = u',' + Verdict(run.Assay.Verdict.Accepted) + u',' +
                           (run.Qc ? Verdict(run.Qc->Accepted) : QString()) +
                           QStringLiteral(",\r\n");
  QString text;
  for (const assay::SampleResult& sample : run.Assay.Samples) {
    text += plateCell + u',';
    assay::AppendSampleCsvCells(text, sample);
    text += u',' + WellNamesOf(wells, sample.Name);
    QString nominal, recovery, passed;
    if (run.Qc) {
      for (const QcResult& qc : run.Qc->Qcs) {
        if (qc.Name != sample.Name) continue;
        nominal = CsvNumber(qc.Nominal);
        recovery = CsvNumber(qc.Recovery);
        passed = qc.Passed ? QStringLiteral("pass") : QStringLiteral("fail");
      }
    }
    text += u',' + nominal + u',' + recovery + u',' + passed + verdicts;
  }
  return text;
}

}  // namespace plate
