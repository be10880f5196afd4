#include "assay/output/samples_csv.h"

#include <QLocale>
#include <QStringList>
#include <iterator>

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"

namespace assay {

namespace {

QString Cell(const std::optional<double>& value) {
  return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

}  // namespace

QString SamplesCsvHeader() {
  return QStringLiteral(
      "name,mean response,cv %,concentration,dilution,reported,ci low,ci high,flags");
}

void AppendSampleCsvCells(QString& row, const SampleResult& s) {
  QStringList flags;
  for (SampleFlag flag : s.Flags) flags << SampleFlagName(flag);
  const QString cells[] = {
      CsvField(s.Name),
      Cell(s.MeanResponse),
      Cell(s.Cv),
      Cell(s.Concentration),
      Cell(s.Dilution),
      Cell(s.Reported),
      Cell(s.Confidence ? std::optional(s.Confidence->Low) : std::nullopt),
      Cell(s.Confidence ? std::optional(s.Confidence->High) : std::nullopt),
      CsvField(flags.join(u' ')),
  };
  row += cells[0];
  for (std::size_t i = 1; i < std::size(cells); ++i) row += u',' + cells[i];
}

QByteArray SamplesCsv(const AssayResult& result) {
  QString text = SamplesCsvHeader() + QStringLiteral("\r\n");
  for (const SampleResult& sample : result.Samples) {
    AppendSampleCsvCells(text, sample);
    text += QStringLiteral("\r\n");
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace assay
