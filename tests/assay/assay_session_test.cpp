// The results window's session: its result is assay::Evaluate's over the fit it was given, the
// limits and the wells, evaluated again when one of them changes; later changes of the main
// window's state do not reach it.
#include "assay/assay_session.h"

#include <gtest/gtest.h>

#include "assay/evaluate.h"
#include "assay_test_support.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;

TEST_F(AssayTest, TheSessionShowsTheEvaluationOfWhatItHolds) {
  core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const std::vector<SampleInput> wells = {{"a", 1.0, 2}, {"a", 1.1, 2}};
  AssaySession session;
  EXPECT_FALSE(session.HasFit());
  session.SetWells(wells);
  session.SetFit(state);
  ASSERT_TRUE(session.HasFit());
  const AssayResult expected = Evaluate(state, AssaySettings{}, wells);
  EXPECT_EQ(session.Result().Samples.at(0).Reported, expected.Samples.at(0).Reported);
  EXPECT_EQ(session.Result().Verdict.Accepted, expected.Verdict.Accepted);

  // The main window's state moves on (another curve chosen, the report sorting its points).
  state.CurveCode = 10;
  state.Params[2] *= 2;
  EXPECT_EQ(session.Result().Samples.at(0).Reported, expected.Samples.at(0).Reported);

  AssaySettings strict;
  strict.ReLimit = 0.1;
  strict.ReLimitEdge = 0.1;
  session.SetLimits(strict);
  EXPECT_FALSE(session.Result().Verdict.Accepted);
  for (const StandardLevel& level : session.Result().Standards) EXPECT_EQ(level.Limit, 0.1);
  session.SetWells({});
  EXPECT_TRUE(session.Result().Samples.empty());
}

}  // namespace
}  // namespace assay
