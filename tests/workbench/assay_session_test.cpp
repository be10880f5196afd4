// The results window's session: its result is assay::Evaluate's over the fit it was given, the
// limits and the wells, evaluated again when one of them changes; later changes of the main
// window's state do not reach it.
#include "workbench/assay_session.h"

#include <gtest/gtest.h>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "plate/qc/qc_results.h"

namespace workbench {
namespace {

using assay::testing::AssayTest;
using assay::testing::Curve;
using assay::testing::Fitted;

TEST_F(AssayTest, TheSessionShowsTheEvaluationOfWhatItHolds) {
  core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const std::vector<assay::SampleInput> wells = {{"a", 1.0, 2}, {"a", 1.1, 2}};
  AssaySession session;
  EXPECT_FALSE(session.HasFit());
  session.SetWells(wells);
  session.SetFit(state);
  ASSERT_TRUE(session.HasFit());
  const assay::AssayResult expected = assay::Evaluate(state, assay::AssaySettings{}, wells);
  EXPECT_EQ(session.Result().Samples.at(0).Reported, expected.Samples.at(0).Reported);
  EXPECT_EQ(session.Result().Verdict.Accepted, expected.Verdict.Accepted);

  // The main window's state moves on (another curve chosen, the report sorting its points).
  state.CurveCode = 10;
  state.Params[2] *= 2;
  EXPECT_EQ(session.Result().Samples.at(0).Reported, expected.Samples.at(0).Reported);

  assay::AssaySettings strict;
  strict.ReLimit = 0.1;
  strict.ReLimitEdge = 0.1;
  session.SetLimits(strict);
  EXPECT_FALSE(session.Result().Verdict.Accepted);
  for (const assay::StandardLevel& level : session.Result().Standards) EXPECT_EQ(level.Limit, 0.1);
  session.SetWells({});
  EXPECT_TRUE(session.Result().Samples.empty());
}

TEST_F(AssayTest, TheSessionJudgesTheQcsAmongItsWellsByTheirNominals) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const std::vector<assay::SampleInput> wells = {
      {"U1", 1.0, 1}, {"QMid", 1.42, 1}, {"QMid", 1.40, 1}, {"QLow", 0.2, 2}};
  AssaySession session;
  session.SetWells(wells);
  session.SetQcNominals({{"QMid", 125}, {"QLow", 40}, {"QHigh", 900}});
  EXPECT_FALSE(session.Qcs());  // nothing to judge without a fit
  session.SetFit(state);
  const std::optional<plate::QcVerdict> qcs = session.Qcs();
  ASSERT_TRUE(qcs);
  const assay::AssayResult evaluated = assay::Evaluate(state, assay::AssaySettings{}, wells);
  const std::optional<plate::QcVerdict> expected =
      plate::JudgeQcs(evaluated.Samples, session.QcNominals(), plate::QcSettings{});
  ASSERT_EQ(qcs->Qcs.size(), 2u);  // QHigh is not on the plate
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(qcs->Qcs[i].Name, expected->Qcs[i].Name);
    EXPECT_EQ(qcs->Qcs[i].Recovery, expected->Qcs[i].Recovery);
  }
  // The recovery is of the reported concentration: QLow's dilution counts.
  EXPECT_DOUBLE_EQ(*qcs->Qcs[1].Recovery, 100 * *evaluated.Samples[2].Concentration * 2 / 40);
  EXPECT_EQ(qcs->Accepted, expected->Accepted);

  session.ClearFit();
  EXPECT_FALSE(session.HasFit());
  EXPECT_FALSE(session.Qcs());
  session.SetFit(state);
  session.SetQcNominals({});
  EXPECT_FALSE(session.Qcs());
}

}  // namespace
}  // namespace workbench
