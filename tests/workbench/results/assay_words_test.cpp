// The results window's Chinese words for a QC run that fails: one sentence for each reason the
// run rule gives, with the counts of the verdict.
#include "workbench/results/assay_words.h"

#include <gtest/gtest.h>

#include "plate/qc/qc_results.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {
namespace {

assay::SampleResult Measured(const QString& name, double reported) {
  assay::SampleResult sample;
  sample.Name = name;
  sample.Reported = reported;
  return sample;
}

TEST(AssayWordsTest, AFailedQcRunIsWordedReasonByReason) {
  // Three levels, one QC each; only the lowest recovers (100 %), the others read 150 %: the run
  // misses two thirds overall and half at two levels.
  const std::vector<assay::SampleResult> samples = {Measured("Q1", 8), Measured("Q2", 90),
                                                    Measured("Q3", 600)};
  const std::optional<plate::QcVerdict> verdict =
      plate::JudgeQcs(samples, {{"Q1", 8}, {"Q2", 60}, {"Q3", 400}}, plate::QcSettings{});
  ASSERT_TRUE(verdict);
  ASSERT_EQ(verdict->Reasons.size(), 3);
  EXPECT_EQ(QcVerdictReasons(*verdict, kDefaultDigits),
            QStringList({QStringLiteral("1/3 个质控合格, 至少需要三分之二"),
                         QStringLiteral("标称浓度 60 的质控 0/1 个合格, 至少需要一半"),
                         QStringLiteral("标称浓度 400 的质控 0/1 个合格, 至少需要一半")}));
}

TEST(AssayWordsTest, AnAcceptedQcRunHasNoReasons) {
  const std::optional<plate::QcVerdict> verdict = plate::JudgeQcs(
      {Measured("Q1", 8), Measured("Q2", 60)}, {{"Q1", 8}, {"Q2", 60}}, plate::QcSettings{});
  ASSERT_TRUE(verdict);
  EXPECT_TRUE(verdict->Accepted);
  EXPECT_TRUE(QcVerdictReasons(*verdict, kDefaultDigits).isEmpty());
}

}  // namespace
}  // namespace workbench
