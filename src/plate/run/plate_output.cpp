#include "plate/run/plate_output.h"

#include <QHash>

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"
#include "plate/qc/qc_output.h"
#include "plate/run/results_csv.h"

namespace plate {

namespace {

void WellNames(assay::JsonWriter& json, const std::vector<Well>& wells) {
  QStringList names;
  for (const Well& well : wells) names << WellName(well);
  json.Strings(names);
}

// The wells of each sample and QC, in the order of their first well: counted first, so that
// each name's list takes one allocation.
std::vector<std::pair<QString, std::vector<Well>>> WellsByName(const PlateContents& contents) {
  std::vector<std::pair<QString, std::vector<Well>>> byName;
  std::vector<std::size_t> counts;
  QHash<QString, std::size_t> entries;
  entries.reserve(static_cast<qsizetype>(contents.Samples.size() + contents.Qcs.size()));
  const auto each = [&](const auto& take) {
    for (const auto* wells : {&contents.Samples, &contents.Qcs}) {
      for (const SampleWell& well : *wells) take(well);
    }
  };
  each([&](const SampleWell& well) {
    auto entry = entries.constFind(well.Input.Name);
    if (entry == entries.cend()) {
      entry = entries.insert(well.Input.Name, byName.size());
      byName.push_back({well.Input.Name, {}});
      counts.push_back(0);
    }
    ++counts[*entry];
  });
  for (std::size_t i = 0; i < byName.size(); ++i) byName[i].second.reserve(counts[i]);
  each([&](const SampleWell& well) {
    byName[entries.value(well.Input.Name)].second.push_back(well.Position);
  });
  return byName;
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

QString PlateCsvHeader(const QString& unit) { return ResultsCsvLines({ResultsHeader(unit)}); }

QByteArray PlateCsvRows(const QString& plate, const PlateRun& run, const QString& unit) {
  ResultsRun rows;
  rows.Plate = plate;
  rows.Unit = unit;
  rows.Error = run.Error;
  if (run.Fitted()) {
    rows.Assay = &run.Assay;
    rows.Qc = run.Qc;
    for (const auto& [name, positions] : WellsByName(run.Contents)) {
      QStringList names;
      for (const Well& well : positions) names << WellName(well);
      rows.Wells.emplace_back(name, names);
    }
  }
  return ResultsCsvRows(rows);
}

}  // namespace plate
