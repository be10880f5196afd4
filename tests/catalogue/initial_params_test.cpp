#include "catalogue/initial_params.h"

#include <gtest/gtest.h>

#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

using ShowParamTest = CatalogueTest;

TEST_F(ShowParamTest, WithoutAnAnswerTheEstimateStopsWithItsQuestion) {
  double a = 1.5;
  double b = -2;
  try {
    ShowParam("&A 的值   ", "&B 的值   ", a, b);
    ADD_FAILURE() << "no question";
  } catch (const InitialParamsWanted& wanted) {
    EXPECT_EQ(wanted.Question(), (InitialParamsQuestion{{"&A 的值   ", "&B 的值   "}, {1.5, -2}}));
  }
  EXPECT_EQ(a, 1.5);
  EXPECT_EQ(b, -2);
}

TEST_F(ShowParamTest, EachFormPassesItsCaptionsAndValuesInOrder) {
  RecordingPrompt prompt;
  prompt.Answer = [](int, std::span<double> values) {
    for (double& v : values) v = v * 10;
  };
  double v[5] = {1, 2, 3, 4, 5};
  prompt.Run([&] {
    ShowParam("a", v[0]);
    ShowParam("a", "b", v[0], v[1]);
    ShowParam("a", "b", "c", v[0], v[1], v[2]);
    ShowParam("a", "b", "c", "d", v[0], v[1], v[2], v[3]);
    ShowParam("a", "b", "c", "d", "e", v[0], v[1], v[2], v[3], v[4]);
  });

  ASSERT_EQ(prompt.Questions.size(), 5u);
  const std::vector<std::string> all = {"a", "b", "c", "d", "e"};
  for (size_t n = 1; n <= 5; ++n) {
    const RecordingPrompt::Question& q = prompt.Questions[n - 1];
    EXPECT_EQ(q.Captions, std::vector<std::string>(all.begin(), all.begin() + n));
    ASSERT_EQ(q.Values.size(), n);
  }
  // V1 has been answered in four earlier forms, V5 in none.
  EXPECT_EQ(prompt.Questions[4].Values, (std::vector<double>{1e4, 2e3, 300, 40, 5}));
  EXPECT_EQ(v[0], 1e5);
  EXPECT_EQ(v[4], 50);
}

TEST_F(ShowParamTest, AnAnswerOfNothingKeepsTheValues) {
  const InitialParamsAnswers answers = {std::nullopt};
  ModelsStateInstance().InitialParamsAnswers = answers;
  double a = 0.25;
  double b = 7;
  double c = -1;
  ShowParam("x", "y", "z", a, b, c);
  EXPECT_EQ(a, 0.25);
  EXPECT_EQ(b, 7);
  EXPECT_EQ(c, -1);
}

// The answers belong to the questions of one estimate step: a second estimate with the same
// answers takes them from its own first question on.
TEST_F(ShowParamTest, EveryEstimateStartsAtItsFirstQuestion) {
  Points points =
      MakePoints({{1, 0.2}, {2, 0.35}, {4, 0.6}, {8, 1.0}, {16, 1.5}, {32, 1.85}, {64, 2.0}});
  const InitialParamsAnswers answers = {std::vector<double>{2.5}, std::nullopt};
  ModelsState& state = ModelsStateInstance();
  state.AskInitialParams = true;
  state.InitialParamsAnswers = answers;
  SelectModel(10, Options());
  for (int run = 0; run < 2; ++run) {
    TVector B = MakeParams(2, {});
    TMatrix unused;
    ASSERT_EQ(EstimateParams(points.X, points.Y, points.N, B, unused), 0) << run;
    EXPECT_EQ(B[0], 2.5) << run;
  }
  state.AskInitialParams = false;
  state.InitialParamsAnswers = {};
}

}  // namespace
}  // namespace catalogue::testing
