// The curve's acceptance from its back-calculated levels: a table of small cases, then a real
// plate through the whole evaluation.
#include "assay/standards/acceptance.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;

// A level at x whose mean response reads back with the given relative error (in %), or with
// the given failure.
StandardLevel Level(double x,
                    std::optional<double> relativeError,
                    SolutionStatus status = SolutionStatus::Solved) {
  StandardLevel level;
  level.X = x;
  level.BackCalculation.Status = status;
  if (status == SolutionStatus::Solved) {
    level.BackCalculation.Concentration = x * (1 + relativeError.value_or(0) / 100);
    if (x != 0) {
      level.RelativeError = relativeError;
      level.Recovery = 100 + *relativeError;
    }
  }
  return level;
}

struct AcceptanceCase {
  std::string name;
  std::vector<StandardLevel> levels;
  int fitResult;
  bool accepted;
  int passed;
  std::optional<double> lloq, uloq;
  std::vector<LevelOutcome> outcomes;  // every level's, in order
  int reasons;
};

constexpr auto P = LevelOutcome::Passed;
constexpr auto F = LevelOutcome::OutsideLimit;
constexpr auto A = LevelOutcome::Anchor;

std::vector<AcceptanceCase> Cases() {
  const auto ok = [](double x) { return Level(x, 5); };
  return {
      {"all pass",
       {ok(1), ok(2), ok(4), ok(8), ok(16), ok(32)},
       0,
       true,
       6,
       1,
       32,
       {P, P, P, P, P, P},
       0},
      {"the lowest level fails: the range shrinks",
       {Level(1, -26), ok(2), ok(4), ok(8), ok(16), ok(32), ok(64)},
       0,
       true,
       6,
       2,
       64,
       {F, P, P, P, P, P, P},
       0},
      {"an end level takes 25 %, an inner one 20 %",
       {Level(1, 24), ok(2), Level(4, 21), ok(8), ok(16), ok(32), ok(64), Level(128, -25)},
       0,
       true,
       7,
       1,
       128,
       {P, P, F, P, P, P, P, P},
       0},
      {"too few levels",
       {ok(1), ok(2), ok(4), ok(8), ok(16)},
       0,
       false,
       5,
       1,
       16,
       {P, P, P, P, P},
       1},
      {"exactly 75 % of eight",
       {Level(1, 30), ok(2), ok(4), Level(8, 22), ok(16), ok(32), ok(64), ok(128)},
       0,
       true,
       6,
       2,
       128,
       {F, P, P, F, P, P, P, P},
       0},
      {"below 75 %",
       {Level(1, 30), ok(2), ok(4), Level(8, 22), Level(16, -21), ok(32), ok(64), ok(128), ok(256)},
       0,
       false,
       6,
       2,
       256,
       {F, P, P, F, F, P, P, P, P},
       4},
      {"a level with no solution",
       {ok(1), ok(2), ok(4), ok(8), ok(16), ok(32),
        Level(64, std::nullopt, SolutionStatus::NoSolution)},
       0,
       true,
       6,
       1,
       32,
       {P, P, P, P, P, P, LevelOutcome::NoSolution},
       0},
      {"an ambiguous level",
       {ok(1), Level(2, std::nullopt, SolutionStatus::Ambiguous), ok(4), ok(8), ok(16)},
       0,
       false,
       4,
       1,
       16,
       {P, LevelOutcome::Ambiguous, P, P, P},
       2},
      {"anchors are never judged",
       {Level(0, std::nullopt, SolutionStatus::NoSolution), ok(1), ok(2), ok(4), ok(8), ok(16),
        ok(32)},
       0,
       true,
       6,
       1,
       32,
       {A, P, P, P, P, P, P},
       0},
      {"an anchor is not an end level",
       {Level(0, 90), Level(1, 24), ok(2), ok(4), ok(8), ok(16), ok(32)},
       0,
       true,
       6,
       1,
       32,
       {A, P, P, P, P, P, P},
       0},
      {"a fit that did not converge",
       {ok(1), ok(2), ok(4), ok(8), ok(16), ok(32)},
       -3,
       false,
       6,
       1,
       32,
       {P, P, P, P, P, P},
       1},
      {"no level passes", {Level(1, 40), Level(2, 50)}, 0, false, 0, {}, {}, {F, F}, 4},
  };
}

TEST(AcceptanceTest, JudgesTheLevelsAndTheCurve) {
  for (AcceptanceCase c : Cases()) {
    const Acceptance verdict = JudgeStandards(c.levels, AssaySettings{}, c.fitResult);
    EXPECT_EQ(verdict.Accepted, c.accepted) << c.name;
    EXPECT_EQ(verdict.LevelsPassed, c.passed) << c.name;
    EXPECT_EQ(verdict.Lloq, c.lloq) << c.name;
    EXPECT_EQ(verdict.Uloq, c.uloq) << c.name;
    ASSERT_EQ(c.levels.size(), c.outcomes.size()) << c.name;
    for (std::size_t i = 0; i < c.levels.size(); ++i) {
      EXPECT_EQ(c.levels[i].Outcome, c.outcomes[i]) << c.name << " level " << i;
    }
    EXPECT_EQ(verdict.Reasons.size(), c.reasons)
        << c.name << ": " << verdict.Reasons.join(u'|').toStdString();
  }
}

TEST(AcceptanceTest, TheReasonsNameTheFailedLevelsAndTheShortfall) {
  std::vector<StandardLevel> levels = {Level(0.5, -31.2), Level(1, 3), Level(2, 4),
                                       Level(4, std::nullopt, SolutionStatus::NoSolution)};
  const Acceptance verdict = JudgeStandards(levels, AssaySettings{}, 0);
  EXPECT_EQ(verdict.FailedLevels, (std::vector<double>{0.5, 4}));
  EXPECT_EQ(verdict.Reasons.join(u'\n').toStdString(),
            "level 0.5 failed: relative error -31.2 % exceeds 25 %\n"
            "level 4 failed: no solution\n"
            "2 levels pass, at least 6 are required\n"
            "2 of 4 levels pass (50 %), at least 75 % are required");
}

TEST(AcceptanceTest, EveryLimitIsASetting) {
  std::vector<StandardLevel> levels = {Level(1, 12), Level(2, -9), Level(4, 3)};
  AssaySettings settings;
  settings.ReLimit = 10;
  settings.ReLimitEdge = 10;
  settings.MinLevels = 2;
  settings.PassFraction = 60;
  const Acceptance verdict = JudgeStandards(levels, settings, 0);
  EXPECT_TRUE(verdict.Accepted);
  EXPECT_EQ(verdict.Lloq, 2);
  settings.PassFraction = 70;
  EXPECT_FALSE(JudgeStandards(levels, settings, 0).Accepted);
}

// Limits that would ask for no passing level at all (no source of limits takes them: see
// assay_limits.h) still accept no curve on which every level failed.
TEST(AcceptanceTest, ACurveWithoutAPassingLevelIsNeverAccepted) {
  AssaySettings anything;
  anything.MinLevels = 0;
  anything.PassFraction = 0;
  anything.ReLimit = 0;
  anything.ReLimitEdge = 0;
  for (std::vector<StandardLevel> levels :
       {std::vector<StandardLevel>{Level(1, 3), Level(2, -4), Level(4, 1)},
        std::vector<StandardLevel>{Level(0, std::nullopt, SolutionStatus::NoSolution)}}) {
    const Acceptance verdict = JudgeStandards(levels, anything, 0);
    EXPECT_EQ(verdict.LevelsPassed, 0);
    EXPECT_FALSE(verdict.Accepted);
    EXPECT_FALSE(verdict.Reasons.isEmpty());
  }
}

TEST_F(AssayTest, AGoodPlateIsAcceptedOverItsWholeRange) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const AssayResult result = Evaluate(state, AssaySettings{}, {});
  ASSERT_EQ(result.Standards.size(), 8u);
  EXPECT_TRUE(result.Verdict.Accepted) << result.Verdict.Reasons.join(u'\n').toStdString();
  EXPECT_EQ(result.Verdict.Lloq, 7.8125);
  EXPECT_EQ(result.Verdict.Uloq, 1000);
  const StandardLevel& top = result.Standards.back();
  EXPECT_EQ(top.Rows, (std::vector<int>{1, 2}));
  EXPECT_EQ(top.Responses, (std::vector<double>{2.9286, 2.8930}));
  EXPECT_DOUBLE_EQ(top.MeanResponse, (2.9286 + 2.8930) / 2);
  ASSERT_EQ(top.ReplicateBackCalculated.size(), 2u);
  // The brighter well reads the higher concentration on a rising curve.
  EXPECT_GT(*top.ReplicateBackCalculated[0], *top.ReplicateBackCalculated[1]);
  EXPECT_NEAR(*top.Recovery, 100 * top.BackCalculation.Concentration / 1000, 1e-12);
}

}  // namespace
}  // namespace assay
