#include "workbench/results/results_sheet.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"
#include "workbench/results/assay_words.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {

namespace {

QString Exact(const std::optional<double>& value) {
  return value ? assay::ExactNumber(*value) : QString();
}

// Every well of a sample as the table holds it: the numbers, then the reader's texts.
QStringList WellCells(const assay::SampleResult& s) {
  QStringList cells;
  for (double response : s.Responses) cells << Exact(response);
  return cells + s.Unread;
}

std::size_t MostWells(const assay::AssayResult& result) {
  qsizetype wells = 1;
  for (const assay::SampleResult& s : result.Samples) {
    wells = std::max(wells, static_cast<qsizetype>(s.Responses.size()) + s.Unread.size());
  }
  return static_cast<std::size_t>(wells);
}

QStringList Header(std::size_t wells) {
  QStringList header{QStringLiteral("样品")};
  for (std::size_t i = 1; i <= wells; ++i) header << QStringLiteral("反应值%1").arg(i);
  header << QStringLiteral("稀释倍数") << QStringLiteral("平均反应值") << QStringLiteral("CV(%)")
         << QStringLiteral("曲线浓度") << QStringLiteral("报告浓度") << QStringLiteral("95%下限")
         << QStringLiteral("95%上限") << QStringLiteral("标记") << QStringLiteral("系列结果");
  return header;
}

// How the results columns are written: every digit (the CSV), or as the window writes its
// columns (the copy). The wells and the dilution are the user's input: every digit either way.
struct ResultNumbers {
  std::optional<int> Digits;  // none: every digit

  QString Value(const std::optional<double>& value) const {
    if (!value) return {};
    return Digits ? WrittenNumber(*value, *Digits, Written::InColumn) : assay::ExactNumber(*value);
  }
  QString Percent(const std::optional<double>& value) const {
    if (!value) return {};
    return Digits ? WrittenPercent(value) : assay::ExactNumber(*value);
  }
};

QString Reported(assay::ReportedKind kind,
                 const std::optional<double>& value,
                 const std::optional<double>& limit,
                 const ResultNumbers& numbers) {
  return assay::ReportedText(
      kind, value, limit, [&numbers](double v) { return numbers.Value(v); },
      SampleFlagWord(assay::SampleFlag::CurveRejected));
}

QStringList Row(const assay::AssayResult& result,
                const assay::SampleResult& s,
                std::size_t wells,
                const ResultNumbers& numbers) {
  QStringList row{s.Name};
  const QStringList cells = WellCells(s);
  for (std::size_t i = 0; i < wells; ++i) row << cells.value(static_cast<qsizetype>(i));
  QStringList flags;
  for (assay::SampleFlag flag : s.Flags) flags << SampleFlagWord(flag);
  const auto end = [&](std::optional<double> assay::CalibrationInterval::*side) {
    return s.Confidence ? (*s.Confidence).*side : std::nullopt;
  };
  QString series;
  if (s.Series >= 0) {
    const assay::DilutionSeries& of = result.Series[static_cast<std::size_t>(s.Series)];
    series = Reported(of.ReportedAs, of.Reported, of.ReportedLimit, numbers);
  }
  row << Exact(s.Dilution) << numbers.Value(s.MeanResponse) << numbers.Percent(s.Cv)
      << numbers.Value(s.Concentration)
      << Reported(s.ReportedAs, s.Reported, s.ReportedLimit, numbers)
      << numbers.Value(end(&assay::CalibrationInterval::Low))
      << numbers.Value(end(&assay::CalibrationInterval::High)) << flags.join(u' ') << series;
  return row;
}

// Every line of the sheet, each cell passed through `cell`, joined by `separator`, CR LF ends.
QString Sheet(const assay::AssayResult& result,
              QChar separator,
              const std::function<QString(const QString&)>& cell,
              const ResultNumbers& numbers) {
  const std::size_t wells = MostWells(result);
  std::vector<QStringList> lines{Header(wells)};
  for (const assay::SampleResult& s : result.Samples)
    lines.push_back(Row(result, s, wells, numbers));
  QString text;
  for (QStringList& line : lines) {
    std::transform(line.begin(), line.end(), line.begin(), cell);
    text += line.join(separator) + QStringLiteral("\r\n");
  }
  return text;
}

// A name cannot hold a tab or a line break in the clipboard text: they would split its cells.
QString TabCell(const QString& text) {
  QString cell = text;
  cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
  return cell;
}

}  // namespace

QString ResultsSheetText(const assay::AssayResult& result, int digits) {
  return Sheet(result, u'\t', TabCell, ResultNumbers{digits});
}

QByteArray ResultsSheetCsv(const assay::AssayResult& result) {
  return QByteArray("\xEF\xBB\xBF") +
         Sheet(result, u',', assay::CsvField, ResultNumbers{}).toUtf8();
}

}  // namespace workbench
