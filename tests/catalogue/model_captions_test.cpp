// What each estimate step asks: the captions of both forms, character for character, and the
// values shown in the second form (the estimates over Low..High).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/models.h"
#include "catalogue_test_support.h"

namespace catalogue::testing {
namespace {

using Captions = std::vector<std::string>;

// Forms holds one caption list for each question the model puts, in the order asked. An empty list
// means that the estimate must finish without a single question.
struct CaptionCase {
  const char* Name;
  int Code;
  TVector Options;
  std::vector<Captions> Forms;
};

void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.Name; }

class DialogCaptions : public CatalogueTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(DialogCaptions, AreTheModelsOwn) {
  const CaptionCase& c = GetParam();
  Points points =
      MakePoints({{1, 0.2}, {2, 0.35}, {4, 0.6}, {8, 1.0}, {16, 1.5}, {32, 1.85}, {64, 2.0}});
  RecordingPrompt prompt;
  ScopedPrompt scoped(prompt);
  SelectModel(c.Code, c.Options);
  TVector B;
  numeric::NewVector(B, HighParamIndex());
  TMatrix V;
  numeric::NewMatrix(V, HighParamIndex(), HighParamIndex());
  ASSERT_EQ(prompt.Run([&] { return EstimateParams(points.X, points.Y, points.N, B, V); }), 0);

  ASSERT_EQ(prompt.Questions.size(), c.Forms.size());
  for (size_t f = 0; f < c.Forms.size(); ++f) {
    EXPECT_EQ(prompt.Questions[f].Captions, c.Forms[f]) << "form " << f + 1;
  }
  if (c.Forms.empty()) return;
  const std::vector<double> estimates(B.begin() + LowParamIndex(), B.end());
  EXPECT_EQ(prompt.Questions.back().Values, estimates);
}

// Captions are compared whole, so ampersands and trailing blanks count: the general logistic ends
// in "&n 的值   ", the one with both options in "&n 的值". The second form has one caption for each
// index in Low..High.
INSTANTIATE_TEST_SUITE_P(
    Models,
    DialogCaptions,
    ::testing::Values(
        CaptionCase{"LineAsksNothing", 0, Options(), {}},
        CaptionCase{"PolynomialAsksNothing", 2, Options(3), {}},
        CaptionCase{"Exponential", 5, Options(), {{"&A 的值   "}, {"&A的值   ", "&K的值   "}}},
        CaptionCase{
            "ExponentialConstantTerm",
            5,
            Options(1),
            {{"&Ymin 的值   ", "&A 的值   "}, {"&Ymin 的值   ", "&A 的值   ", "&K 的值   "}}},
        CaptionCase{"Hill",
                    10,
                    Options(),
                    {{"&Ymax 的值   "}, {"&Ymax 的值   ", "&K 的值   ", "&n 的值   "}}},
        CaptionCase{"LogisticPlain",
                    11,
                    Options(),
                    {{"&B 的值   "}, {"&B 的值   ", "&a 的值   ", "&b 的值   "}}},
        CaptionCase{"LogisticGeneral",
                    11,
                    Options(0, 1),
                    {{"&B 的值   "}, {"&B 的值   ", "a 的值   ", "&b 的值   ", "&n 的值   "}}},
        CaptionCase{
            "LogisticConstantTerm",
            11,
            Options(1, 0),
            {{"&A 的值   ", "&B 的值   "}, {"&A 的值   ", "&B 的值   ", "a 的值   ", "b 的值   "}}},
        CaptionCase{"LogisticBoth",
                    11,
                    Options(1, 1),
                    {{"&A 的值   ", "&B 的值   "},
                     {"&A 的值   ", "&B 的值   ", "a 的值   ", "b 的值   ", "&n 的值"}}},
        CaptionCase{"FourParameter",
                    13,
                    Options(),
                    {{"&A 的值   ", "&D 的值   "},
                     {"&A 的值   ", "&B 的值   ", "&C 的值   ", "&D 的值   "}}},
        CaptionCase{"FiveParameter",
                    14,
                    Options(),
                    {{"&A 的值   ", "&D 的值   "},
                     {"&A 的值   ", "&B 的值   ", "&C 的值   ", "&D 的值   ", "&n 的值   "}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.Name); });

}  // namespace
}  // namespace catalogue::testing
