#include "plate/qc/qc_output.h"

#include "assay/output/assay_texts.h"
#include "assay/output/text_table.h"
#include "core/files/shown_text.h"

namespace plate {

namespace {

const QString kAbsent = QStringLiteral("------");

QString PassText(bool passed) { return passed ? QStringLiteral("pass") : QStringLiteral("fail"); }

}  // namespace

QString QcReport(const QcVerdict& verdict, const QcSettings& settings) {
  std::vector<QStringList> rows;
  for (const QcResult& qc : verdict.Qcs) {
    rows.push_back({core::ShownText(qc.Name), assay::ShortNumber(qc.Nominal),
                    qc.Measured ? assay::ShortNumber(*qc.Measured) : kAbsent,
                    qc.Recovery ? QString::number(*qc.Recovery, 'f', 1) : kAbsent,
                    PassText(qc.Passed)});
  }
  QString text = QStringLiteral("QCs (recovery limit ±%1 %)\n")
                     .arg(assay::ShortNumber(settings.RecoveryLimit)) +
                 assay::TextTable(
                     {QStringLiteral("Name"), QStringLiteral("Nominal"), QStringLiteral("Measured"),
                      QStringLiteral("Recovery %"), QStringLiteral("Result")},
                     rows,
                     {assay::Align::Left, assay::Align::Right, assay::Align::Right,
                      assay::Align::Right, assay::Align::Left});
  text += QStringLiteral("QC run: %1, %2 of %3 QCs pass\n")
              .arg(verdict.Accepted ? QStringLiteral("ACCEPTED") : QStringLiteral("NOT ACCEPTED"))
              .arg(verdict.Passed)
              .arg(verdict.Count);
  for (const QString& reason : verdict.Reasons) text += QStringLiteral("  - ") + reason + u'\n';
  return text;
}

void WriteQcJson(assay::JsonWriter& json, const QcVerdict& verdict, const QcSettings& settings) {
  json.StartObject();
  json.Key("recoveryLimit").Number(settings.RecoveryLimit);
  json.Key("qcs").StartArray();
  for (const QcResult& qc : verdict.Qcs) {
    json.StartObject();
    json.Key("name").String(qc.Name);
    json.Key("nominal").Number(qc.Nominal);
    json.Key("measured").Number(qc.Measured);
    json.Key("recovery").Number(qc.Recovery);
    json.Key("passed").Bool(qc.Passed);
    json.EndObject();
  }
  json.EndArray();
  json.Key("levels").StartArray();
  for (const QcLevel& level : verdict.Levels) {
    json.StartObject();
    json.Key("nominal").Number(level.Nominal);
    json.Key("count").Int(level.Count);
    json.Key("passed").Int(level.Passed);
    json.Key("enough").Bool(level.Enough);
    json.EndObject();
  }
  json.EndArray();
  json.Key("count").Int(verdict.Count);
  json.Key("passed").Int(verdict.Passed);
  json.Key("accepted").Bool(verdict.Accepted);
  json.Key("reasons").Strings(verdict.Reasons);
  json.EndObject();
}

}  // namespace plate
