#include "plate/run/results_csv.h"

#include <algorithm>

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"
#include "core/fit/weighting.h"
#include "core/table/number_text.h"

namespace plate {

namespace {

QString Number(const std::optional<double>& value) {
  return value ? assay::ExactNumber(*value) : QString();
}

QString Verdict(bool accepted) {
  return accepted ? QStringLiteral("accepted") : QStringLiteral("rejected");
}

QString Concentration(const char* heading, const QString& unit) {
  const QString text = QString::fromLatin1(heading);
  return unit.isEmpty() ? text : text + QStringLiteral(" (") + unit + u')';
}

QString Responses(const assay::SampleResult& s) {
  QStringList cells;
  for (double response : s.Responses) cells << assay::ExactNumber(response);
  return (cells + s.Unread).join(u' ');
}

QStringList QcCells(const ResultsRun& run, const QString& name) {
  if (run.Qc) {
    for (const QcResult& qc : run.Qc->Qcs) {
      if (qc.Name == name)
        return {Number(qc.Nominal), Number(qc.Recovery),
                qc.Passed ? QStringLiteral("pass") : QStringLiteral("fail")};
    }
  }
  return {QString(), QString(), QString()};
}

QString WellsOf(const ResultsRun& run, const QString& name) {
  const auto found = std::find_if(run.Wells.begin(), run.Wells.end(),
                                  [&](const auto& entry) { return entry.first == name; });
  return found == run.Wells.end() ? QString() : found->second.join(u' ');
}

QStringList Row(const ResultsRun& run, const assay::SampleResult& s) {
  const assay::AssayResult& result = *run.Assay;
  QStringList flags;
  for (assay::SampleFlag flag : s.Flags) flags << assay::SampleFlagName(flag);
  const QString series =
      s.Series < 0 ? QString()
                   : assay::SeriesReportedText(result.Series[static_cast<std::size_t>(s.Series)],
                                               assay::ExactNumber);
  return QStringList{run.Plate,
                     s.Name,
                     Responses(s),
                     Number(s.MeanResponse),
                     Number(s.Cv),
                     Number(s.Concentration),
                     Number(s.Dilution),
                     assay::SampleReportedText(s, assay::ExactNumber),
                     Number(s.Confidence ? s.Confidence->Low : std::nullopt),
                     Number(s.Confidence ? s.Confidence->High : std::nullopt),
                     flags.join(u' '),
                     WellsOf(run, s.Name)} +
         QcCells(run, s.Name) +
         QStringList{Verdict(result.Verdict.Accepted),
                     run.Qc ? Verdict(run.Qc->Accepted) : QString(),
                     core::WeightingName(result.Weighting),
                     Number(result.Verdict.Lloq),
                     Number(result.Verdict.Uloq),
                     run.Unit,
                     series,
                     QString()};
}

// A number cell as it is; a text cell (a name, a reader's text, the flags) as a spreadsheet must
// take it, never as the start of a formula, in the CSV and in the clipboard's text alike.
QString CsvCell(const QString& cell) {
  return core::IsNumberText(cell) ? cell : assay::CsvField(cell);
}

QString TabCell(QString cell) {
  cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
  return core::IsNumberText(cell) ? cell : assay::SpreadsheetText(cell);
}

}  // namespace

QStringList ResultsHeader(const QString& unit) {
  return {QStringLiteral("plate"),        QStringLiteral("name"),
          QStringLiteral("responses"),    QStringLiteral("mean response"),
          QStringLiteral("cv %"),         Concentration("concentration", unit),
          QStringLiteral("dilution"),     Concentration("reported", unit),
          Concentration("ci low", unit),  Concentration("ci high", unit),
          QStringLiteral("flags"),        QStringLiteral("wells"),
          Concentration("nominal", unit), QStringLiteral("recovery %"),
          QStringLiteral("qc"),           QStringLiteral("curve"),
          QStringLiteral("qc run"),       QStringLiteral("weighting"),
          Concentration("lloq", unit),    Concentration("uloq", unit),
          QStringLiteral("unit"),         Concentration("series reported", unit),
          QStringLiteral("error")};
}

std::vector<QStringList> ResultsRows(const ResultsRun& run) {
  std::vector<QStringList> rows;
  if (run.Assay == nullptr) {
    // The plate, empty cells up to the error.
    QStringList row(ResultsHeader({}).size());
    row.front() = run.Plate;
    row.back() = run.Error;
    rows.push_back(row);
    return rows;
  }
  for (const assay::SampleResult& sample : run.Assay->Samples) rows.push_back(Row(run, sample));
  return rows;
}

QString ResultsCsvLines(const std::vector<QStringList>& rows) {
  QString text;
  for (const QStringList& row : rows) {
    QStringList cells;
    for (const QString& cell : row) cells << CsvCell(cell);
    text += cells.join(u',') + QStringLiteral("\r\n");
  }
  return text;
}

QByteArray ResultsCsv(const ResultsRun& run) {
  std::vector<QStringList> lines{ResultsHeader(run.Unit)};
  for (QStringList& row : ResultsRows(run)) lines.push_back(std::move(row));
  return QByteArray("\xEF\xBB\xBF") + ResultsCsvLines(lines).toUtf8();
}

QString ResultsTsv(const ResultsRun& run) {
  std::vector<QStringList> lines{ResultsHeader(run.Unit)};
  for (QStringList& row : ResultsRows(run)) lines.push_back(std::move(row));
  QString text;
  for (QStringList& line : lines) {
    std::transform(line.begin(), line.end(), line.begin(), TabCell);
    text += line.join(u'\t') + QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace plate
