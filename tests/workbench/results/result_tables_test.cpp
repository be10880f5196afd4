// The window's tables as texts: each cell shows its number of the result with six significant
// digits, failures and flags are worded in Chinese and toned, and the verdict line says why a
// curve is not accepted.
#include "workbench/results/result_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "assay/output/assay_texts.h"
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
using assay::testing::RowsOf;

int Column(const ShownTable& table, const char* caption) {
  const qsizetype column = table.Header.indexOf(QString::fromUtf8(caption));
  EXPECT_GE(column, 0) << caption;
  return static_cast<int>(column);
}

const ShownCell& Cell(const ShownTable& table, std::size_t row, const char* caption) {
  return table.Rows.at(row).at(static_cast<std::size_t>(Column(table, caption)));
}

double Shown(const ShownCell& cell) {
  bool ok = false;
  const double value = cell.Text.toDouble(&ok);
  EXPECT_TRUE(ok) << cell.Text.toStdString();
  return value;
}

// A straight line whose level 3 reads back 34 % high: one level out of six fails.
const std::vector<std::pair<double, double>> kLine = {{0, 0.02}, {1, 1.0}, {2, 2.0}, {3, 4.2},
                                                      {4, 4.0},  {5, 5.0}, {6, 6.0}};

TEST_F(AssayTest, StandardsShowTheirNumbersAndAFailingLevelInRed) {
  const core::AppState state = Fitted(RowsOf(kLine), Curve(0));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, {});
  const ShownTable table = StandardsTable(result, kDefaultDigits);
  ASSERT_EQ(table.Rows.size(), result.Standards.size());
  for (std::size_t i = 0; i < table.Rows.size(); ++i) {
    const assay::StandardLevel& level = result.Standards[i];
    EXPECT_EQ(Shown(Cell(table, i, "标称浓度")), level.X);
    EXPECT_NEAR(Shown(Cell(table, i, "回算浓度")), level.BackCalculation.Concentration,
                1e-5 * std::fabs(level.BackCalculation.Concentration) + 1e-9);
    if (level.Recovery) {
      EXPECT_NEAR(Shown(Cell(table, i, "回收率(%)")), *level.Recovery, 0.051);
    }
  }
  // The anchor at 0 is muted and not judged.
  EXPECT_EQ(Cell(table, 0, "结果").Text, u"—");
  EXPECT_EQ(Cell(table, 0, "原因").Text, u"零浓度, 不判定");
  EXPECT_EQ(Cell(table, 0, "标称浓度").Tone, CellTone::Muted);
  std::size_t failed = 0;
  for (std::size_t i = 1; i < table.Rows.size(); ++i) {
    if (result.Standards[i].Outcome == assay::LevelOutcome::Passed) {
      EXPECT_EQ(Cell(table, i, "结果").Text, u"合格") << i;
      EXPECT_EQ(Cell(table, i, "结果").Tone, CellTone::Good) << i;
      continue;
    }
    ++failed;
    EXPECT_EQ(Cell(table, i, "结果").Text, u"不合格") << i;
    for (const ShownCell& cell : table.Rows[i]) EXPECT_EQ(cell.Tone, CellTone::Bad) << i;
    const QString expected = QStringLiteral("相对误差 %1%2% 超出 ±%3%")
                                 .arg(*result.Standards[i].RelativeError > 0 ? "+" : "")
                                 .arg(*result.Standards[i].RelativeError, 0, 'f', 1)
                                 .arg(result.Standards[i].Limit, 0, 'f', 1);
    EXPECT_EQ(Cell(table, i, "原因").Text, expected) << i;
  }
  EXPECT_EQ(failed, 1u);
}

TEST_F(AssayTest, TheVerdictSaysAtAGlanceAndGivesTheReasons) {
  const core::AppState state = Fitted(RowsOf(kLine), Curve(0));
  assay::AssaySettings strict;
  strict.MinLevels = 6;
  const assay::AssayResult result = assay::Evaluate(state, strict, {});
  ASSERT_FALSE(result.Verdict.Accepted);
  const VerdictLine rejected = Verdict(result, strict, state.FitResult, kDefaultDigits);
  EXPECT_FALSE(rejected.Accepted);
  EXPECT_EQ(rejected.Headline, u"标准曲线: 不接受");
  EXPECT_TRUE(rejected.Details.contains(
      QStringLiteral("%1/6 个浓度水平合格").arg(result.Verdict.LevelsPassed)));
  EXPECT_TRUE(rejected.Details.contains(QStringLiteral("至少需要 6 个")));
  EXPECT_TRUE(rejected.Details.contains(
      QStringLiteral("原因: 水平 3 不合格: 相对误差 +34.3% 超出 ±20.0%")));

  assay::AssaySettings lenient;
  lenient.MinLevels = 5;
  const assay::AssayResult accepted = assay::Evaluate(state, lenient, {});
  ASSERT_TRUE(accepted.Verdict.Accepted);
  const VerdictLine line = Verdict(accepted, lenient, state.FitResult, kDefaultDigits);
  EXPECT_EQ(line.Headline, u"标准曲线: 接受");
  EXPECT_FALSE(line.Details.contains(QStringLiteral("原因")));
  EXPECT_TRUE(line.Details.contains(QStringLiteral("5/6 个浓度水平合格")));
  EXPECT_TRUE(line.Details.contains(QStringLiteral("定量范围 [1, 6] (LLOQ, ULOQ)")));
}

TEST_F(AssayTest, SamplesShowFlagsInChineseWithTheirTone) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{},
                                                    {{"ok", 1.0, 10},
                                                     {"ok", 1.02, 10},
                                                     {"cv", 1.0, 1},
                                                     {"cv", 1.5, 1},
                                                     {"low", 0.07, 1},
                                                     {"none", 3.5, 1},
                                                     {"edge", 0.116, 1}});
  const ShownTable table = SampleResultsTable(result, kDefaultDigits);
  ASSERT_EQ(table.Rows.size(), 5u);
  const assay::SampleResult& ok = result.Samples[0];
  EXPECT_EQ(Cell(table, 0, "孔数").Text, u"2");
  EXPECT_NEAR(Shown(Cell(table, 0, "平均反应值")), 1.01, 1e-12);
  EXPECT_NEAR(Shown(Cell(table, 0, "浓度×稀释")), *ok.Reported, 1e-5 * *ok.Reported);
  EXPECT_NEAR(Shown(Cell(table, 0, "浓度")) * 10, *ok.Reported, 1e-5 * *ok.Reported);
  // A range as [low, high], each end with six significant digits.
  QString range = Cell(table, 0, "95%置信区间").Text;
  ASSERT_TRUE(range.startsWith(u'[') && range.endsWith(u']')) << range.toStdString();
  const QStringList interval = range.mid(1, range.size() - 2).split(QStringLiteral(", "));
  ASSERT_EQ(interval.size(), 2);
  EXPECT_EQ(interval[0], SixDigits(*ok.Confidence->Low));
  EXPECT_NEAR(interval[0].toDouble(), *ok.Confidence->Low, 1e-5 * *ok.Confidence->Low);
  EXPECT_NEAR(interval[1].toDouble(), *ok.Confidence->High, 1e-5 * *ok.Confidence->High);
  EXPECT_EQ(Cell(table, 0, "标记").Text, u"");

  EXPECT_EQ(Cell(table, 1, "标记").Text, u"CV过高");
  EXPECT_EQ(Cell(table, 1, "CV(%)").Tone, CellTone::Warning);
  EXPECT_EQ(Cell(table, 2, "标记").Text, u"低于LLOQ");
  EXPECT_EQ(Cell(table, 2, "标记").Tone, CellTone::Warning);
  EXPECT_EQ(Cell(table, 2, "95%置信区间").Text, u"超出 LLOQ–ULOQ");
  EXPECT_EQ(Cell(table, 2, "浓度×稀释").Text, u"<7.81250");
  EXPECT_EQ(Cell(table, 2, "浓度×稀释").Tone, CellTone::Warning);
  // Beyond the top plateau: above the range, the reason beside the flag.
  EXPECT_EQ(Cell(table, 3, "标记").Text, u"高于ULOQ (超出曲线平台)");
  EXPECT_EQ(Cell(table, 3, "标记").Tone, CellTone::Warning);
  EXPECT_EQ(Cell(table, 3, "浓度").Text, u"—");
  EXPECT_EQ(Cell(table, 3, "浓度×稀释").Text, u">1000.00");
  // Just above the LLOQ, the band holds the response down to the lowest standard: open below.
  const assay::SampleResult& edge = result.Samples[4];
  ASSERT_TRUE(edge.Confidence && !edge.Confidence->Low);
  EXPECT_EQ(
      Cell(table, 4, "95%置信区间").Text,
      QStringLiteral("[—, %1] (开放: 超出标准品范围)").arg(SixDigits(*edge.Confidence->High)));
}

TEST(QcTableTest, EachQcWithItsRecoveryAndTheRunRuleInChinese) {
  std::vector<assay::SampleResult> samples(4);
  const std::vector<std::pair<const char*, std::optional<double>>> measured = {
      {"QLow", 9.0}, {"QLow2", 12.0}, {"QHigh", 380.0}, {"QHigh2", std::nullopt}};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i].Name = QString::fromLatin1(measured[i].first);
    samples[i].Reported = measured[i].second;
  }
  const std::optional<plate::QcVerdict> verdict = plate::JudgeQcs(
      samples, {{"QLow", 8}, {"QLow2", 8}, {"QHigh", 400}, {"QHigh2", 400}}, plate::QcSettings{});
  ASSERT_TRUE(verdict);
  const ShownTable table = QcTable(*verdict, kDefaultDigits);
  ASSERT_EQ(table.Rows.size(), 4u);
  EXPECT_EQ(Cell(table, 0, "质控").Text, u"QLow");
  EXPECT_EQ(Cell(table, 0, "回收率(%)").Text, u"112.5");  // 100 * 9 / 8
  EXPECT_EQ(Cell(table, 0, "结果").Text, u"合格");
  EXPECT_EQ(Cell(table, 0, "结果").Tone, CellTone::Good);
  EXPECT_EQ(Cell(table, 1, "回收率(%)").Text, u"150.0");
  EXPECT_EQ(Cell(table, 1, "结果").Text, u"不合格");
  EXPECT_EQ(Cell(table, 1, "标称浓度").Tone, CellTone::Bad);
  EXPECT_EQ(Cell(table, 2, "测得浓度").Text, u"380.000");
  EXPECT_EQ(Cell(table, 3, "测得浓度").Text, u"—");
  EXPECT_EQ(Cell(table, 3, "结果").Text, u"不合格");

  const VerdictLine line = QcVerdictLine(*verdict, plate::QcSettings{}, kDefaultDigits);
  EXPECT_FALSE(line.Accepted);
  EXPECT_EQ(line.Headline, u"质控: 不接受");
  EXPECT_EQ(line.Details,
            u"2/4 个质控合格 (回收率 100% ± 20.0%)\n原因: 2/4 个质控合格, 至少需要三分之二");
  samples[1].Reported = 8.0;
  const VerdictLine passed = QcVerdictLine(
      *plate::JudgeQcs(samples, {{"QLow", 8}, {"QLow2", 8}, {"QHigh", 400}, {"QHigh2", 400}},
                       plate::QcSettings{}),
      plate::QcSettings{}, kDefaultDigits);
  EXPECT_TRUE(passed.Accepted);
  EXPECT_EQ(passed.Headline, u"质控: 接受");
  EXPECT_EQ(passed.Details, u"3/4 个质控合格 (回收率 100% ± 20.0%)");
}

}  // namespace
}  // namespace workbench
