// QCs: recovery and its limit, and the run rule (two thirds of all QCs, half at each level).
#include "plate/qc/qc_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plate {
namespace {

assay::SampleResult Measured(const char* name, std::optional<double> reported) {
  assay::SampleResult sample;
  sample.Name = QString::fromUtf8(name);
  sample.Reported = reported;
  return sample;
}

TEST(QcResults, RecoveryIsMeasuredOverNominalWithinTheLimit) {
  const std::vector<assay::SampleResult> samples = {Measured("U1", 7), Measured("QLow", 9.6),
                                                    Measured("QMid", 48), Measured("QHigh", 481),
                                                    Measured("QNone", std::nullopt)};
  const std::map<QString, double> nominals = {
      {"QLow", 8}, {"QMid", 60}, {"QHigh", 400}, {"QNone", 400}};
  const std::optional<QcVerdict> verdict = JudgeQcs(samples, nominals, QcSettings{});
  ASSERT_TRUE(verdict);
  ASSERT_EQ(verdict->Qcs.size(), 4u);  // U1 is no QC
  const struct {
    const char* name;
    std::optional<double> recovery;
    bool passed;
  } expected[] = {{"QLow", 120, true},  // exactly at the limit
                  {"QMid", 80, true},
                  {"QHigh", 120.25, false},
                  {"QNone", std::nullopt, false}};
  for (std::size_t i = 0; i < verdict->Qcs.size(); ++i) {
    const QcResult& qc = verdict->Qcs[i];
    EXPECT_EQ(qc.Name, QString::fromUtf8(expected[i].name));
    ASSERT_EQ(qc.Recovery.has_value(), expected[i].recovery.has_value()) << expected[i].name;
    if (qc.Recovery) {
      EXPECT_NEAR(*qc.Recovery, *expected[i].recovery, 1e-12) << expected[i].name;
    }
    EXPECT_EQ(qc.Passed, expected[i].passed) << expected[i].name;
  }
  EXPECT_FALSE(JudgeQcs({Measured("U1", 7)}, nominals, QcSettings{}));
  EXPECT_TRUE(JudgeQcs(samples, nominals, QcSettings{25})->Qcs[2].Passed);
}

TEST(QcResults, TheRunRuleNeedsTwoThirdsOverallAndHalfAtEachLevel) {
  // Each QC's pass or fail by its recovery (100 passes, 150 fails), at the given nominal.
  struct Qc {
    double nominal;
    bool passes;
  };
  const struct {
    std::string name;
    std::vector<Qc> qcs;
    bool accepted;
    int reasons;
  } cases[] = {
      {"all pass",
       {{8, true}, {8, true}, {60, true}, {60, true}, {400, true}, {400, true}},
       true,
       0},
      {"4 of 6, one at each of two levels",
       {{8, true}, {8, false}, {60, true}, {60, false}, {400, true}, {400, true}},
       true,
       0},
      {"3 of 6: fewer than two thirds",
       {{8, true}, {8, false}, {60, true}, {60, false}, {400, true}, {400, false}},
       false,
       1},
      {"4 of 6 but none at one level",
       {{8, false}, {8, false}, {60, true}, {60, true}, {400, true}, {400, true}},
       false,
       1},
      {"2 of 3 with one level lost", {{8, true}, {60, true}, {400, false}}, false, 1},
      {"1 of 3", {{8, false}, {60, false}, {400, true}}, false, 3},
  };
  for (const auto& c : cases) {
    std::vector<assay::SampleResult> samples;
    std::map<QString, double> nominals;
    for (std::size_t i = 0; i < c.qcs.size(); ++i) {
      const QString name = QStringLiteral("Q%1").arg(i);
      samples.push_back(Measured("", c.qcs[i].nominal * (c.qcs[i].passes ? 1.0 : 1.5)));
      samples.back().Name = name;
      nominals[name] = c.qcs[i].nominal;
    }
    const std::optional<QcVerdict> verdict = JudgeQcs(samples, nominals, QcSettings{});
    ASSERT_TRUE(verdict) << c.name;
    EXPECT_EQ(verdict->Accepted, c.accepted) << c.name;
    EXPECT_EQ(verdict->Reasons.size(), c.reasons)
        << c.name << ": " << verdict->Reasons.join("; ").toStdString();
    int passed = 0;
    for (const Qc& qc : c.qcs) passed += qc.passes ? 1 : 0;
    EXPECT_EQ(verdict->Passed, passed) << c.name;
    EXPECT_EQ(verdict->Count, static_cast<int>(c.qcs.size())) << c.name;
  }
}

TEST(QcResults, LevelsAreTheDistinctNominalsInAscendingOrder) {
  std::vector<assay::SampleResult> samples = {Measured("QHigh", 400), Measured("QLow", 20),
                                              Measured("QLow2", 8)};
  const std::optional<QcVerdict> verdict =
      JudgeQcs(samples, {{"QHigh", 400}, {"QLow", 8}, {"QLow2", 8}}, QcSettings{});
  ASSERT_TRUE(verdict);
  ASSERT_EQ(verdict->Levels.size(), 2u);
  EXPECT_EQ(verdict->Levels[0].Nominal, 8);
  EXPECT_EQ(verdict->Levels[0].Count, 2);
  EXPECT_EQ(verdict->Levels[0].Passed, 1);
  EXPECT_TRUE(verdict->Levels[0].Enough);
  EXPECT_EQ(verdict->Levels[1].Nominal, 400);
  EXPECT_TRUE(verdict->Accepted);
  EXPECT_EQ(verdict->Reasons.size(), 0);
}

}  // namespace
}  // namespace plate
