#include "plate/run/plate_output.h"

#include <QLocale>
#include <algorithm>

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

// RFC 4180, as the samples CSV quotes its names.
QString CsvField(QString text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
      !text.contains(u'\r'))
    return text;
  return u'"' + text.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString CsvNumber(const std::optional<double>& value) {
  return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

QString Verdict(bool accepted) {
  return accepted ? QStringLiteral("accepted") : QStringLiteral("rejected");
}

// The samples CSV's rows, without its byte order mark and header.
QStringList SampleRows(const assay::AssayResult& result) {
  QString text = QString::fromUtf8(assay::SamplesCsv(result));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  lines.removeFirst();
  return lines;
}

// The number of cells of the samples CSV.
int SampleColumnCount() {
  QString header = QString::fromUtf8(assay::SamplesCsv(assay::AssayResult{}));
  return static_cast<int>(header.count(u',')) + 1;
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
  QString header = QString::fromUtf8(assay::SamplesCsv(assay::AssayResult{}));
  if (header.startsWith(QChar(0xFEFF))) header.remove(0, 1);
  header.chop(2);  // its CR LF
  return QStringLiteral("plate,") + header +
         QStringLiteral(",wells,nominal,recovery %,qc,curve,qc run,error\r\n");
}

QString PlateCsvRows(const QString& plate, const PlateRun& run) {
  const QString plateCell = CsvField(plate);
  if (!run.Fitted()) {
    // The plate, empty cells up to the error column.
    return plateCell + QString(SampleColumnCount() + 7, u',') + CsvField(run.Error) +
           QStringLiteral("\r\n");
  }
  const auto wells = WellsByName(run.Contents);
  const QStringList rows = SampleRows(run.Assay);
  const QString curve = Verdict(run.Assay.Verdict.Accepted);
  const QString qcRun = run.Qc ? Verdict(run.Qc->Accepted) : QString();
  QString text;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const assay::SampleResult& sample = run.Assay.Samples[i];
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
    text += QStringList{plateCell, rows[i],  wellNames.join(u' '), nominal, recovery, passed, curve,
                        qcRun,     QString()}
                .join(u',') +
            QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace plate
