/*
 * Checks how ShowParam carries captions and values to the installed prompt and brings the answers
 * back into the caller's variables. The prompt is process-wide and set by pointer, so each test
 * that needs one installs a local object before its first call, and the fixture's TearDown
 * uninstalls it. The floating-point flags are shared state too, and must be the same after a
 * question as before it.
 */
#include "catalogue/initial_params_prompt.h"

#include <gtest/gtest.h>

#include <cfenv>

#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

using ShowParamTest = CatalogueTest;

TEST_F(ShowParamTest, WithoutAPromptNothingChanges) {
  double a = 1.5;
  double b = -2;
  ShowParam("&A 的值   ", "&B 的值   ", a, b);
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -2);
}

TEST_F(ShowParamTest, EachFormPassesItsCaptionsAndValuesInOrder) {
  RecordingPrompt prompt;
  prompt.Answer = [](int, std::span<double> values) {
    for (double& v : values) v = v * 10;
  };
  InstallInitialParamsPrompt(&prompt);
  double v[5] = {1, 2, 3, 4, 5};
  ShowParam("a", v[0]);
  ShowParam("a", "b", v[0], v[1]);
  ShowParam("a", "b", "c", v[0], v[1], v[2]);
  ShowParam("a", "b", "c", "d", v[0], v[1], v[2], v[3]);
  ShowParam("a", "b", "c", "d", "e", v[0], v[1], v[2], v[3], v[4]);

  ASSERT_EQ(prompt.Questions.size(), 5u);
  const std::vector<std::string> all = {"a", "b", "c", "d", "e"};
  for (size_t n = 1; n <= 5; ++n) {
    const RecordingPrompt::Question& q = prompt.Questions[n - 1];
    EXPECT_EQ(q.Captions, std::vector<std::string>(all.begin(), all.begin() + n));
    ASSERT_EQ(q.Values.size(), n);
  }
  // V1 has been answered in four earlier forms, V5 in none.
  EXPECT_EQ(prompt.Questions[4].Values, (std::vector<double>{1e4, 2e3, 300, 40, 5}));
  // A question is recorded before it is answered, so the fifth multiplication shows only in the
  // variables: 1e4 becomes 1e5, and 5 becomes 50.
  EXPECT_EQ(v[0], 1e5);
  EXPECT_EQ(v[4], 50);
}

// With no Answer set, the recording prompt leaves the span untouched.
TEST_F(ShowParamTest, CancelledPromptKeepsTheValues) {
  RecordingPrompt prompt;
  InstallInitialParamsPrompt(&prompt);
  double a = 0.25;
  double b = 7;
  double c = -1;
  ShowParam("x", "y", "z", a, b, c);
  EXPECT_EQ(a, 0.25);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(c, -1);
}

// The prompt's event loop is toolkit code: its floating-point flags are not the fit's, and it
// must not wipe a fault the fit has already raised.
TEST_F(ShowParamTest, PromptNeitherRaisesNorClearsFaultFlags) {
  RecordingPrompt prompt;
  prompt.Answer = [](int, std::span<double>) { std::feraiseexcept(FE_DIVBYZERO); };
  InstallInitialParamsPrompt(&prompt);
  double a = 1;
  ShowParam("x", a);
  EXPECT_FALSE(numeric::FaultFlagsRaised());

  prompt.Answer = [](int, std::span<double>) { numeric::ClearFaultFlags(); };
  // The flag has to be up before the call, since the prompt now clears all flags. It survives only
  // if ShowParam puts the earlier state back afterwards.
  std::feraiseexcept(FE_INVALID);
  ShowParam("x", a);
  EXPECT_TRUE(std::fetestexcept(FE_INVALID));
}

}  // namespace
}  // namespace catalogue::testing
