#include "plate/qc/qc_output.h"

#include "assay/output/assay_texts.h"
#include "assay/output/json_text.h"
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

QString QcJson(const QcVerdict& verdict, const QcSettings& settings) {
  QStringList qcs, levels, reasons;
  for (const QcResult& qc : verdict.Qcs) {
    qcs << assay::JsonObject({{"name", assay::JsonString(qc.Name)},
                              {"nominal", assay::JsonNumber(qc.Nominal)},
                              {"measured", assay::JsonNumber(qc.Measured)},
                              {"recovery", assay::JsonNumber(qc.Recovery)},
                              {"passed", assay::JsonBool(qc.Passed)}});
  }
  for (const QcLevel& level : verdict.Levels) {
    levels << assay::JsonObject({{"nominal", assay::JsonNumber(level.Nominal)},
                                 {"count", QString::number(level.Count)},
                                 {"passed", QString::number(level.Passed)},
                                 {"enough", assay::JsonBool(level.Enough)}});
  }
  for (const QString& reason : verdict.Reasons) reasons << assay::JsonString(reason);
  return assay::JsonObject({{"recoveryLimit", assay::JsonNumber(settings.RecoveryLimit)},
                            {"qcs", assay::JsonArray(qcs)},
                            {"levels", assay::JsonArray(levels)},
                            {"count", QString::number(verdict.Count)},
                            {"passed", QString::number(verdict.Passed)},
                            {"accepted", assay::JsonBool(verdict.Accepted)},
                            {"reasons", assay::JsonArray(reasons)}});
}

}  // namespace plate
