#include "plate/run/plate_output.h"

#include <algorithm>

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"
#include "assay/output/samples_csv.h"
#include "plate/qc/qc_output.h"

namespace plate {

namespace {

void WellNames(assay::JsonWriter& json, const std::vector<Well>& wells) {
  QStringList names;
  for (const Well& well : wells) names << WellName(well);
  json.Strings(names);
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
  return value ? assay::ExactNumber(*value) : QString();
}

QString Verdict(bool accepted) {
  return accepted ? QStringLiteral("accepted") : QStringLiteral("rejected");
}

}  // namespace

void WritePlateJson(assay::JsonWriter& json,
                    const QString& plate,
                    const PlateRun& run,
                    const QcSettings& settings) {
  const PlateContents& contents = run.Contents;
  json.Key("plate").String(plate);
  json.Key("wells").Int(contents.Format.WellCount());
  json.Key("blankMean").Number(contents.BlankMean);
  WellNames(json.Key("blankWells"), contents.BlankWells);
  json.Key("sampleWells").StartObject();
  for (const auto& [name, wells] : WellsByName(contents)) WellNames(json.Key(name), wells);
  json.EndObject();
  json.Key("unreadWells").StartArray();
  for (const UnreadWell& well : contents.Unread) {
    json.StartObject();
    json.Key("well").String(WellName(well.Position));
    json.Key("label").String(well.Label);
    json.Key("text").String(well.Text);
    json.EndObject();
  }
  json.EndArray();
  json.Key("qc");
  if (run.Qc) {
    WriteQcJson(json, *run.Qc, settings);
  } else {
    json.Null();
  }
  json.Key("runAccepted").Bool(RunAccepted(run));
}

QString PlateErrorJson(const QString& plate, const QString& error) {
  assay::JsonWriter json;
  json.StartObject();
  json.Key("plate").String(plate);
  json.Key("error").String(error);
  json.EndObject();
  return json.Text();
}

bool RunAccepted(const PlateRun& run) {
  return run.Fitted() && run.Assay.Verdict.Accepted && (!run.Qc || run.Qc->Accepted);
}

QString PlateCsvHeader() {
  return QStringLiteral("plate,") + assay::SampleCsvHeader().join(u',') +
         QStringLiteral(",wells,nominal,recovery %,qc,curve,qc run,error\r\n");
}

QString PlateCsvRows(const QString& plate, const PlateRun& run) {
  const QString plateCell = assay::CsvField(plate);
  if (!run.Fitted()) {
    // The plate, empty cells up to the error column.
    return plateCell + QString(assay::SampleCsvHeader().size() + 7, u',') +
           assay::CsvField(run.Error) + QStringLiteral("\r\n");
  }
  const auto wells = WellsByName(run.Contents);
  const QString curve = Verdict(run.Assay.Verdict.Accepted);
  const QString qcRun = run.Qc ? Verdict(run.Qc->Accepted) : QString();
  QString text;
  for (const assay::SampleResult& sample : run.Assay.Samples) {
    QStringList wellNames;
    for (const auto& [name, positions] : wells) {
      if (name != sample.Name) continue;
      for (const Well& well : positions) wellNames << WellName(well);
    }
    QString nominal, recovery, passed;
    if (run.Qc) {
      for (const QcResult& qc : run.Qc->Qcs) {
        if (qc.Name != sample.Name) continue;
        nominal = CsvNumber(qc.Nominal);
        recovery = CsvNumber(qc.Recovery);
        passed = qc.Passed ? QStringLiteral("pass") : QStringLiteral("fail");
      }
    }
    text += (QStringList{plateCell} + assay::SampleCsvCells(sample) +
             QStringList{wellNames.join(u' '), nominal, recovery, passed, curve, qcRun, QString()})
                .join(u',') +
            QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace plate
