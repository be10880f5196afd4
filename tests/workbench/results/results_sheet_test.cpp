// The samples' results for a spreadsheet: every cell of a row against the result it shows, and
// both the tab-separated text and the CSV read back by the samples reader as the very wells they
// came from, so that evaluating them again gives the same numbers.
#include "workbench/results/results_sheet.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <cstdio>
#include <vector>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "assay/output/csv_records.h"
#include "assay/samples/sample_rows.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {
namespace {

// printf's %#.6g: six significant digits with the trailing zeros, from the C library rather
// than the code under test.
QString SixDigits(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%#.6g", value);
  return QString::fromLatin1(text);
}

using assay::testing::AssayTest;
using assay::testing::Curve;
using assay::testing::Fitted;

// Wells of one sample next to each other (the sheet lists samples in the order of their first
// well, their wells in input order), with names that need care in either format.
const std::vector<assay::SampleInput> kWells = {
    {QStringLiteral("血清 1"), 1.1, 1},
    {QStringLiteral("血清 1"), 1.2, 1},
    {QStringLiteral("血清 1"), 1.05, 1},
    {QStringLiteral("B, \"x\""), 0.35, 20},
    {QStringLiteral("B, \"x\""), 0.37, 20},
    {QStringLiteral("高"), 3.6, 2},
    {QStringLiteral("高"), 0, 2, QStringLiteral("OVRFLW")},
    {QStringLiteral("低"), 0.07, 1},
};

double Number(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  EXPECT_TRUE(ok) << text.toStdString();
  return value;
}

void ExpectSameWells(const assay::SampleRows& rows, const char* format) {
  EXPECT_EQ(rows.Error, assay::SampleRowError::None)
      << format << ": " << rows.ErrorText.toStdString();
  ASSERT_EQ(rows.Wells.size(), kWells.size()) << format;
  for (std::size_t i = 0; i < kWells.size(); ++i) {
    EXPECT_EQ(rows.Wells[i].Name, kWells[i].Name) << format << " " << i;
    EXPECT_EQ(rows.Wells[i].Response, kWells[i].Response) << format << " " << i;
    EXPECT_EQ(rows.Wells[i].Dilution, kWells[i].Dilution) << format << " " << i;
    EXPECT_EQ(rows.Wells[i].Unread, kWells[i].Unread) << format << " " << i;
  }
}

TEST_F(AssayTest, TheSheetShowsEachSampleRowWithItsWellsAndResults) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, kWells);
  const QString text = ResultsSheetText(result, kDefaultDigits);
  ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
  QStringList lines = text.split(QStringLiteral("\r\n"));
  lines.removeLast();
  ASSERT_EQ(lines.size(), 1 + 4);
  EXPECT_EQ(
      lines[0],
      u"样品\t反应值1\t反应值2\t反应值3\t稀释倍数\t平均反应值\tCV(%)\t曲线浓度\t报告浓度\t95%下限\t"
      u"95%上限\t标记\t系列结果");

  const QStringList serum = lines[1].split(u'\t');
  ASSERT_EQ(serum.size(), 13);
  EXPECT_EQ(serum[0], u"血清 1");
  EXPECT_EQ(Number(serum[1]), 1.1);
  EXPECT_EQ(Number(serum[3]), 1.05);
  EXPECT_EQ(Number(serum[4]), 1);
  // The results as the window's columns write them: six significant digits with their trailing
  // zeros, the CV with one decimal.
  EXPECT_EQ(serum[5], u"1.11667");
  const assay::SampleResult& s = result.Samples[0];
  EXPECT_EQ(serum[6], QString::asprintf("%.1f", *s.Cv));
  EXPECT_EQ(serum[7], SixDigits(*s.Concentration));
  EXPECT_EQ(serum[8], SixDigits(*s.Reported));
  EXPECT_EQ(serum[9], SixDigits(*s.Confidence->Low));
  EXPECT_EQ(serum[10], SixDigits(*s.Confidence->High));
  EXPECT_EQ(serum[11], u"");
  EXPECT_EQ(serum[12], u"");

  // A diluted sample: the reported concentration is the curve's times 20; an empty third well.
  const QStringList diluted = lines[2].split(u'\t');
  EXPECT_EQ(diluted[3], u"");
  EXPECT_NEAR(Number(diluted[8]), 20 * Number(diluted[7]), 1e-5 * Number(diluted[8]));
  // Flags in the window's words; the reported value says which limit; absent numbers are empty
  // cells; a well without a number keeps the reader's text.
  const QStringList high = lines[3].split(u'\t');
  EXPECT_EQ(high[2], u"OVRFLW");
  EXPECT_EQ(high[11], u"高于ULOQ 饱和");
  EXPECT_EQ(high[8], u">2000.00");
  EXPECT_EQ(high[7], u"");
  EXPECT_EQ(high[9], u"");
  EXPECT_EQ(lines[4].split(u'\t')[11], u"低于LLOQ");
  EXPECT_EQ(lines[4].split(u'\t')[8], u"<7.81250");
}

TEST_F(AssayTest, TheTextAndTheCsvReadBackAsTheWellsTheyCameFrom) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, kWells);

  ExpectSameWells(assay::ReadSampleRows(ResultsSheetText(result, kDefaultDigits),
                                        assay::SampleRowsSyntax::Text),
                  "text");
  const QByteArray csv = ResultsSheetCsv(result);
  ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  ExpectSameWells(assay::ReadSampleRows(QString::fromUtf8(csv), assay::SampleRowsSyntax::Csv),
                  "csv");

  // The CSV holds the same cells as the text, the name with a comma quoted, its results with every
  // digit: the text's are theirs written with six.
  const std::vector<assay::CsvRecord> records = assay::ReadCsvRecords(QString::fromUtf8(csv));
  QStringList lines = ResultsSheetText(result, kDefaultDigits).split(QStringLiteral("\r\n"));
  lines.removeLast();
  ASSERT_EQ(records.size(), static_cast<std::size_t>(lines.size()));
  const qsizetype cv = records[0].Fields.indexOf(QStringLiteral("CV(%)"));
  const qsizetype mean = cv - 1, flags = records[0].Fields.indexOf(QStringLiteral("标记"));
  for (std::size_t i = 0; i < records.size(); ++i) {
    const QStringList text = lines[static_cast<qsizetype>(i)].split(u'\t');
    ASSERT_EQ(records[i].Fields.size(), text.size()) << i;
    for (qsizetype c = 0; c < text.size(); ++c) {
      const QString& exact = records[i].Fields[c];
      // A reported limit keeps its sign: "<7.8125" in the CSV, "<7.81250" in the text.
      const QString sign = exact.startsWith(u'<') || exact.startsWith(u'>') ? exact.left(1) : "";
      const QString number = exact.mid(sign.size());
      const bool computed =
          i > 0 && c >= mean && c < flags && !number.isEmpty() && number.front().isDigit();
      const QString expected = !computed ? exact
                               : c == cv ? QString::asprintf("%.1f", Number(number))
                                         : sign + SixDigits(Number(number));
      EXPECT_EQ(text[c], expected) << i << " " << c;
    }
  }
  EXPECT_TRUE(csv.contains("\"B, \"\"x\"\"\",0.35,0.37,,20,"));

  const assay::AssayResult again = assay::Evaluate(
      state, assay::AssaySettings{},
      assay::ReadSampleRows(QString::fromUtf8(csv), assay::SampleRowsSyntax::Csv).Wells);
  ASSERT_EQ(again.Samples.size(), result.Samples.size());
  for (std::size_t i = 0; i < again.Samples.size(); ++i) {
    EXPECT_EQ(again.Samples[i].Reported, result.Samples[i].Reported) << i;
    EXPECT_EQ(again.Samples[i].Cv, result.Samples[i].Cv) << i;
  }
}

TEST_F(AssayTest, ASheetWithoutSamplesIsItsHeader) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, {});
  EXPECT_EQ(ResultsSheetText(result, kDefaultDigits),
            u"样品\t反应值1\t稀释倍数\t平均反应值\tCV(%)\t曲线浓度\t报告浓度\t95%下限\t95%"
            u"上限\t标记\t系列结果\r\n");
  EXPECT_TRUE(
      assay::ReadSampleRows(ResultsSheetText(result, kDefaultDigits), assay::SampleRowsSyntax::Text)
          .Wells.empty());
}

}  // namespace
}  // namespace workbench
