// The samples' results of the window for a spreadsheet: the wells of a plate import by their
// labels, and both the tab-separated text and the CSV read back by the samples reader as the very
// wells they came from, so that evaluating them again gives the same numbers.
#include "workbench/results/results_sheet.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "assay/output/csv_records.h"
#include "assay/samples/sample_rows.h"

namespace workbench {
namespace {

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

TEST_F(AssayTest, ThePlatesLayoutNamesTheWellsOfEachSampleAndQc) {
  PlateRecord plate;
  plate.Sheet.SetLabel(0, QStringLiteral("S1"));
  plate.Sheet.SetLabel(1, QStringLiteral("U7"));
  plate.Sheet.SetLabel(13, QStringLiteral("U7"));
  plate.Sheet.SetLabel(2, QStringLiteral("QHigh"));
  plate.Sheet.SetLabel(3, QStringLiteral("B"));
  const std::vector<std::pair<QString, QStringList>> wells = PlateWells(plate);
  ASSERT_EQ(wells.size(), 2u);
  EXPECT_EQ(wells[0].first, QStringLiteral("U7"));
  EXPECT_EQ(wells[0].second, (QStringList{QStringLiteral("A2"), QStringLiteral("B2")}));
  EXPECT_EQ(wells[1].first, QStringLiteral("QHigh"));
  EXPECT_EQ(wells[1].second, QStringList{QStringLiteral("A3")});
}

TEST_F(AssayTest, TheTextAndTheCsvReadBackAsTheWellsTheyCameFrom) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, kWells);

  const plate::ResultsRun run =
      SheetRun(result, std::nullopt, std::nullopt, QStringLiteral("IU/mL"));
  ExpectSameWells(assay::ReadSampleRows(plate::ResultsTsv(run), assay::SampleRowsSyntax::Text),
                  "text");
  const QByteArray csv = plate::ResultsCsv(run);
  ASSERT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
  ExpectSameWells(assay::ReadSampleRows(QString::fromUtf8(csv), assay::SampleRowsSyntax::Csv),
                  "csv");

  // The CSV holds the same cells as the text, the name with a comma quoted.
  const std::vector<assay::CsvRecord> records = assay::ReadCsvRecords(QString::fromUtf8(csv));
  QStringList lines = plate::ResultsTsv(run).split(QStringLiteral("\r\n"));
  lines.removeLast();
  ASSERT_EQ(records.size(), static_cast<std::size_t>(lines.size()));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].Fields, lines[static_cast<qsizetype>(i)].split(u'\t')) << i;
  }
  EXPECT_TRUE(csv.contains(",\"B, \"\"x\"\"\",0.35 0.37,0.36,"));

  const assay::AssayResult again = assay::Evaluate(
      state, assay::AssaySettings{},
      assay::ReadSampleRows(QString::fromUtf8(csv), assay::SampleRowsSyntax::Csv).Wells);
  ASSERT_EQ(again.Samples.size(), result.Samples.size());
  for (std::size_t i = 0; i < again.Samples.size(); ++i) {
    EXPECT_EQ(again.Samples[i].Reported, result.Samples[i].Reported) << i;
    EXPECT_EQ(again.Samples[i].Cv, result.Samples[i].Cv) << i;
  }
}

// A name that a spreadsheet would run as a formula is guarded in the CSV and in the copy alike,
// and reads back as it was; a negative number stays a number.
TEST_F(AssayTest, ANameNeverStartsAFormulaAndANegativeNumberStaysOne) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const std::vector<assay::SampleInput> wells = {
      {QStringLiteral("=HYPERLINK(\"http://x.example/\",\"click\")"), 0.5, 1},
      {QStringLiteral("@A1"), -0.02, 1},
  };
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, wells);
  const plate::ResultsRun run = SheetRun(result, std::nullopt, std::nullopt, {});
  const QString csv = QString::fromUtf8(plate::ResultsCsv(run));
  EXPECT_TRUE(csv.contains(QStringLiteral("\r\n,\"'=HYPERLINK(\"\"http://x.example/\"\",")));
  EXPECT_TRUE(csv.contains(QStringLiteral("\r\n,'@A1,-0.02,-0.02,")));
  const QString text = plate::ResultsTsv(run);
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n\t'=HYPERLINK(")));
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n\t'@A1\t-0.02\t-0.02\t")));
  const assay::SampleRows rows = assay::ReadSampleRows(csv, assay::SampleRowsSyntax::Csv);
  ASSERT_EQ(rows.Wells.size(), 2u) << rows.ErrorText.toStdString();
  // A list of wells that starts with a minus is guarded as a text, and reads back as the wells.
  const assay::AssayResult two =
      assay::Evaluate(state, assay::AssaySettings{},
                      {{QStringLiteral("N"), -0.02, 1}, {QStringLiteral("N"), 0.1, 1}});
  const QString copy = plate::ResultsTsv(SheetRun(two, std::nullopt, std::nullopt, {}));
  EXPECT_TRUE(copy.contains(QStringLiteral("\tN\t'-0.02 0.1\t")));
  const assay::SampleRows back = assay::ReadSampleRows(copy, assay::SampleRowsSyntax::Text);
  ASSERT_EQ(back.Wells.size(), 2u) << back.ErrorText.toStdString();
  EXPECT_EQ(back.Wells[0].Response, -0.02);
  EXPECT_EQ(rows.Wells[0].Name, wells[0].Name);
  EXPECT_EQ(rows.Wells[1].Name, wells[1].Name);
  EXPECT_EQ(rows.Wells[1].Response, -0.02);
  // The copy pasted back gives the names as they were, without the apostrophe; a name that
  // begins with an apostrophe of its own keeps it.
  const std::vector<assay::SampleInput> guarded = {
      wells[0], wells[1], {QStringLiteral("'+x"), 0.4, 1}};
  const QString guardedCopy = plate::ResultsTsv(SheetRun(
      assay::Evaluate(state, assay::AssaySettings{}, guarded), std::nullopt, std::nullopt, {}));
  const assay::SampleRows pasted =
      assay::ReadSampleRows(guardedCopy, assay::SampleRowsSyntax::Text);
  ASSERT_EQ(pasted.Wells.size(), 3u) << pasted.ErrorText.toStdString();
  for (std::size_t i = 0; i < guarded.size(); ++i) EXPECT_EQ(pasted.Wells[i].Name, guarded[i].Name);
}

TEST_F(AssayTest, ASheetWithoutSamplesIsItsHeader) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, {});
  const QString text = plate::ResultsTsv(SheetRun(result, std::nullopt, std::nullopt, {}));
  EXPECT_EQ(text, plate::ResultsHeader({}).join(u'\t') + QStringLiteral("\r\n"));
  EXPECT_TRUE(assay::ReadSampleRows(text, assay::SampleRowsSyntax::Text).Wells.empty());
}

}  // namespace
}  // namespace workbench
