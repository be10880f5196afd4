#include "assay/output/samples_csv.h"

#include <QLocale>
#include <QStringList>

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"

namespace assay {

namespace {

QString Cell(const std::optional<double>& value) {
  return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

QString Row(const SampleResult& s) {
  QStringList flags;
  for (SampleFlag flag : s.Flags) flags << SampleFlagName(flag);
  const QStringList cells = {
      CsvField(s.Name),
      Cell(s.MeanResponse),
      Cell(s.Cv),
      Cell(s.Concentration),
      Cell(s.Dilution),
      Cell(s.Reported),
      Cell(s.Confidence ? std::optional(s.Confidence->Low) : std::nullopt),
      Cell(s.Confidence ? std::optional(s.Confidence->High) : std::nullopt),
      flags.join(u' '),
  };
  return cells.join(u',') + QStringLiteral("\r\n");
}

}  // namespace

QByteArray SamplesCsv(const AssayResult& result) {
  QString text = QStringLiteral(
      "name,mean response,cv %,concentration,dilution,reported,ci low,ci high,flags\r\n");
  for (const SampleResult& sample : result.Samples) text += Row(sample);
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace assay
