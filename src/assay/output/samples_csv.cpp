#include "assay/output/samples_csv.h"

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"

namespace assay {

namespace {

QString Cell(const std::optional<double>& value) { return value ? ExactNumber(*value) : QString(); }

QString SeriesReported(const AssayResult& result, const SampleResult& s) {
  if (s.Series < 0) return {};
  return SeriesReportedText(result.Series[static_cast<std::size_t>(s.Series)], ExactNumber);
}

}  // namespace

QStringList SampleCsvHeader() {
  return {
      QStringLiteral("name"),          QStringLiteral("mean response"), QStringLiteral("cv %"),
      QStringLiteral("concentration"), QStringLiteral("dilution"),      QStringLiteral("reported"),
      QStringLiteral("ci low"),        QStringLiteral("ci high"),       QStringLiteral("flags")};
}

QStringList SampleCsvCells(const SampleResult& s) {
  QStringList flags;
  for (SampleFlag flag : s.Flags) flags << SampleFlagName(flag);
  return {
      CsvField(s.Name),
      Cell(s.MeanResponse),
      Cell(s.Cv),
      Cell(s.Concentration),
      Cell(s.Dilution),
      CsvField(SampleReportedText(s, ExactNumber)),
      Cell(s.Confidence ? s.Confidence->Low : std::nullopt),
      Cell(s.Confidence ? s.Confidence->High : std::nullopt),
      flags.join(u' '),
  };
}

QByteArray SamplesCsv(const AssayResult& result) {
  QString text =
      (SampleCsvHeader() << QStringLiteral("series reported")).join(u',') + QStringLiteral("\r\n");
  for (const SampleResult& sample : result.Samples) {
    text += (SampleCsvCells(sample) << CsvField(SeriesReported(result, sample))).join(u',') +
            QStringLiteral("\r\n");
  }
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

}  // namespace assay
