// The one results table of a run: every cell of a row against the result it shows, the unit in
// the headings of the concentrations, quoting where CSV needs it, and the row of a plate that
// gave no results.
#include "plate/run/results_csv.h"

#include <gtest/gtest.h>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "assay/output/csv_records.h"

namespace plate {
namespace {

using assay::testing::AssayTest;
using assay::testing::Curve;
using assay::testing::Fitted;

double Number(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  EXPECT_TRUE(ok) << text.toStdString();
  return value;
}

TEST_F(AssayTest, EachRowHoldsTheSampleItsWellsItsQcAndTheRunsVerdicts) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const assay::AssayResult result =
      assay::Evaluate(state, assay::AssaySettings{},
                      {{QStringLiteral("U1, \"x\""), 0.52, 1},
                       {QStringLiteral("U1, \"x\""), 0.55, 1},
                       {QStringLiteral("QLow"), 0.2, 1},
                       {QStringLiteral("High"), 3.4, 2},
                       {QStringLiteral("High"), 0, 2, QStringLiteral("OVRFLW")}});
  ResultsRun run;
  run.Plate = QStringLiteral("day1/p1.csv");
  run.Assay = &result;
  run.Qc = JudgeQcs(result.Samples, {{QStringLiteral("QLow"), 15}}, {});
  run.Wells = {{QStringLiteral("U1, \"x\""), {QStringLiteral("A4"), QStringLiteral("B4")}}};
  run.Unit = QStringLiteral("pg/mL");

  const QStringList header = ResultsHeader(run.Unit);
  EXPECT_EQ(header.join(u','),
            QStringLiteral("plate,name,responses,mean response,cv %,concentration (pg/mL),dilution,"
                           "reported (pg/mL),ci low (pg/mL),ci high (pg/mL),flags,wells,nominal "
                           "(pg/mL),recovery %,qc,curve,qc run,weighting,lloq (pg/mL),uloq "
                           "(pg/mL),unit,series reported (pg/mL),error"));
  const std::vector<QStringList> rows = ResultsRows(run);
  ASSERT_EQ(rows.size(), 3u);
  for (const QStringList& row : rows) ASSERT_EQ(row.size(), header.size());
  const auto cell = [&](std::size_t row, const char* column) {
    return rows[row][header.indexOf(QString::fromLatin1(column))];
  };
  const assay::SampleResult& u1 = result.Samples[0];
  EXPECT_EQ(cell(0, "plate"), QStringLiteral("day1/p1.csv"));
  EXPECT_EQ(cell(0, "responses"), QStringLiteral("0.52 0.55"));
  EXPECT_EQ(Number(cell(0, "mean response")), *u1.MeanResponse);  // exact: bit for bit
  EXPECT_EQ(Number(cell(0, "cv %")), *u1.Cv);
  EXPECT_EQ(Number(rows[0][5]), *u1.Concentration);
  EXPECT_EQ(Number(rows[0][8]), *u1.Confidence->Low);
  EXPECT_EQ(cell(0, "wells"), QStringLiteral("A4 B4"));
  EXPECT_EQ(cell(0, "curve"), QStringLiteral("accepted"));
  EXPECT_EQ(cell(0, "weighting"), QStringLiteral("1/y2"));
  EXPECT_EQ(Number(rows[0][18]), 7.8125);
  EXPECT_EQ(Number(rows[0][19]), 1000);
  EXPECT_EQ(cell(0, "unit"), QStringLiteral("pg/mL"));
  EXPECT_EQ(cell(0, "qc"), QString());
  // The QC: its nominal, recovery and pass or fail; the run's QC verdict on every row.
  EXPECT_EQ(Number(rows[1][12]), 15);
  EXPECT_NEAR(Number(cell(1, "recovery %")), 100 * *result.Samples[1].Reported / 15, 1e-12);
  EXPECT_EQ(cell(1, "qc"), run.Qc->Qcs[0].Passed ? QStringLiteral("pass") : QStringLiteral("fail"));
  EXPECT_EQ(cell(2, "qc run"), cell(1, "qc run"));
  EXPECT_FALSE(cell(2, "qc run").isEmpty());
  // Beyond the plateau, one well unread: reported as the limit times the dilution.
  EXPECT_EQ(cell(2, "responses"), QStringLiteral("3.4 OVRFLW"));
  EXPECT_EQ(rows[2][7], QStringLiteral(">2000"));
  EXPECT_EQ(cell(2, "flags"), QStringLiteral("above-uloq saturated"));

  const QString csv = QString::fromUtf8(ResultsCsv(run).mid(3));
  EXPECT_TRUE(ResultsCsv(run).startsWith("\xEF\xBB\xBF"));
  const std::vector<assay::CsvRecord> records = assay::ReadCsvRecords(csv);
  ASSERT_EQ(records.size(), 4u);  // the header and three rows
  EXPECT_EQ(records[1].Fields, rows[0]);
  EXPECT_TRUE(csv.contains(QStringLiteral(",\"U1, \"\"x\"\"\",0.52 0.55,")));
  const QString tsv = ResultsTsv(run);
  EXPECT_EQ(tsv.split(QStringLiteral("\r\n"))[1].split(u'\t'), rows[0]);
}

// The CSV bytes are written straight from the results; they must be the texts' CSV, cell for
// cell: a formula's first character guarded, a number (even a negative one) not, quotes, commas
// and Chinese as the texts have them.
TEST_F(AssayTest, TheCsvBytesAreTheCsvOfTheRowsTexts) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const assay::AssayResult result =
      assay::Evaluate(state, assay::AssaySettings{},
                      {{QStringLiteral("=SUM(A1)"), 0.52, 1},
                       {QStringLiteral("-5"), -0.02, 1},
                       {QStringLiteral("样品 \"甲\", 2"), -0.02, 4},
                       {QStringLiteral("样品 \"甲\", 2"), 0.03, 4},
                       {QStringLiteral("'+x"), 0.2, 1, QStringLiteral("-OVR")},
                       {QStringLiteral("'+x"), 5.5, 1},
                       {QStringLiteral("QLow"), 0.2, 2}});
  ResultsRun run;
  run.Plate = QStringLiteral("日,1/-p1.csv");
  run.Assay = &result;
  run.Qc = JudgeQcs(result.Samples, {{QStringLiteral("QLow"), 15}}, {});
  run.Wells = {{QStringLiteral("-5"), {QStringLiteral("A4")}},
               {QStringLiteral("样品 \"甲\", 2"), {QStringLiteral("B4"), QStringLiteral("C4")}}};
  run.Unit = QStringLiteral("微克/升");
  const std::vector<QStringList> rows = ResultsRows(run);
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(QString::fromUtf8(ResultsCsvRows(run)), ResultsCsvLines(rows));
  EXPECT_EQ(rows[1][1], QStringLiteral("-5"));
  EXPECT_TRUE(ResultsCsvLines(rows).contains(QStringLiteral(",-5,-0.02,")));
  EXPECT_TRUE(ResultsCsvLines(rows).contains(QStringLiteral(",'=SUM(A1),")));
  EXPECT_TRUE(ResultsCsvLines(rows).contains(QStringLiteral(",'-0.02 0.03,")));

  ResultsRun failed;
  failed.Plate = QStringLiteral("-p2.csv");
  failed.Error = QStringLiteral("=well \"A1\"");
  EXPECT_EQ(QString::fromUtf8(ResultsCsvRows(failed)), ResultsCsvLines(ResultsRows(failed)));
}

TEST(ResultsCsvTest, APlateWithoutResultsIsARowWithItsError) {
  ResultsRun run;
  run.Plate = QStringLiteral("p2.csv");
  run.Error = QStringLiteral("well A1 (S1): \"x\" is not a number");
  const std::vector<QStringList> rows = ResultsRows(run);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(ResultsCsvLines(rows),
            QStringLiteral(
                "p2.csv,,,,,,,,,,,,,,,,,,,,,,\"well A1 (S1): \"\"x\"\" is not a number\"\r\n"));
}

}  // namespace
}  // namespace plate
