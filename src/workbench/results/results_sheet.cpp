#include "workbench/results/results_sheet.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "assay/output/csv_records.h"
#include "workbench/results/assay_words.h"

namespace workbench {

namespace {

QString Exact(const std::optional<double>& value) {
  return value ? QString::number(*value, 'g', QLocale::FloatingPointShortest) : QString();
}

std::size_t MostWells(const assay::AssayResult& result) {
  std::size_t wells = 1;
  for (const assay::SampleResult& s : result.Samples) wells = std::max(wells, s.Responses.size());
  return wells;
}

using TextCell = std::function<QString(const QString&)>;

QStringList Header(std::size_t wells) {
  QStringList header{QStringLiteral("样品")};
  for (std::size_t i = 1; i <= wells; ++i) header << QStringLiteral("反应值%1").arg(i);
  header << QStringLiteral("稀释倍数") << QStringLiteral("平均反应值") << QStringLiteral("CV(%)")
         << QStringLiteral("曲线浓度") << QStringLiteral("报告浓度") << QStringLiteral("95%下限")
         << QStringLiteral("95%上限") << QStringLiteral("标记");
  return header;
}

// The name and the flags through textCell; the numbers as they are, never taken for text.
QStringList Row(const assay::SampleResult& s, std::size_t wells, const TextCell& textCell) {
  QStringList row{textCell(s.Name)};
  for (std::size_t i = 0; i < wells; ++i) {
    row << (i < s.Responses.size() ? Exact(s.Responses[i]) : QString());
  }
  QStringList flags;
  for (assay::SampleFlag flag : s.Flags) flags << SampleFlagWord(flag);
  const auto end = [&](double assay::Interval::*side) {
    return s.Confidence ? std::optional((*s.Confidence).*side) : std::nullopt;
  };
  row << Exact(s.Dilution) << Exact(s.MeanResponse) << Exact(s.Cv) << Exact(s.Concentration)
      << Exact(s.Reported) << Exact(end(&assay::Interval::Low))
      << Exact(end(&assay::Interval::High)) << textCell(flags.join(u' '));
  return row;
}

// Every line of the sheet, its text cells passed through textCell, joined by `separator`, CR LF
// ends.
QString Sheet(const assay::AssayResult& result, QChar separator, const TextCell& textCell) {
  const std::size_t wells = MostWells(result);
  QStringList header = Header(wells);
  std::transform(header.begin(), header.end(), header.begin(), textCell);
  QString text = header.join(separator) + QStringLiteral("\r\n");
  for (const assay::SampleResult& s : result.Samples)
    text += Row(s, wells, textCell).join(separator) + QStringLiteral("\r\n");
  return text;
}

// A name cannot hold a tab or a line break in the clipboard text: they would split its cells. A
// spreadsheet takes the pasted text as it would take a CSV file.
QString TabCell(const QString& text) {
  QString cell = text;
  cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
  return assay::SpreadsheetText(cell);
}

}  // namespace

QString ResultsSheetText(const assay::AssayResult& result) { return Sheet(result, u'\t', TabCell); }

QByteArray ResultsSheetCsv(const assay::AssayResult& result) {
  return QByteArray("\xEF\xBB\xBF") + Sheet(result, u',', assay::CsvField).toUtf8();
}

}  // namespace workbench
