#include "plate/qc/qc_output.h"

#include "assay/output/assay_texts.h"
#include "assay/output/json_text.h"
#include "assay/output/text_table.h"

namespace assay {

namespace {

const QString kAbsent = QStringLiteral("------");

QString PassText(bool passed) { return passed ? QStringLiteral("pass") : QStringLiteral("fail"); }

}  // namespace

QString QcReport(const QcVerdict& verdict, const QcSettings& settings) {
  std::vector<QStringList> rows;
  for (const QcResult& qc : verdict.Qcs) {
    rows.push_back(
        {qc.Name, ShortNumber(qc.Nominal), qc.Measured ? ShortNumber(*qc.Measured) : kAbsent,
         qc.Recovery ? QString::number(*qc.Recovery, 'f', 1) : kAbsent, PassText(qc.Passed)});
  }
  QString text =
      QStringLiteral("QCs (recovery limit ±%1 %)\n").arg(ShortNumber(settings.RecoveryLimit)) +
      TextTable({QStringLiteral("Name"), QStringLiteral("Nominal"), QStringLiteral("Measured"),
                 QStringLiteral("Recovery %"), QStringLiteral("Result")},
                rows, {Align::Left, Align::Right, Align::Right, Align::Right, Align::Left});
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
    qcs << JsonObject({{"name", JsonString(qc.Name)},
                       {"nominal", JsonNumber(qc.Nominal)},
                       {"measured", JsonNumber(qc.Measured)},
                       {"recovery", JsonNumber(qc.Recovery)},
                       {"passed", JsonBool(qc.Passed)}});
  }
  for (const QcLevel& level : verdict.Levels) {
    levels << JsonObject({{"nominal", JsonNumber(level.Nominal)},
                          {"count", QString::number(level.Count)},
                          {"passed", QString::number(level.Passed)},
                          {"enough", JsonBool(level.Enough)}});
  }
  for (const QString& reason : verdict.Reasons) reasons << JsonString(reason);
  return JsonObject({{"recoveryLimit", JsonNumber(settings.RecoveryLimit)},
                     {"qcs", JsonArray(qcs)},
                     {"levels", JsonArray(levels)},
                     {"count", QString::number(verdict.Count)},
                     {"passed", QString::number(verdict.Passed)},
                     {"accepted", JsonBool(verdict.Accepted)},
                     {"reasons", JsonArray(reasons)}});
}

}  // namespace assay
