// The entry point: one call with every input, nothing kept between calls, so plates can be
// evaluated on several threads at once; the caller's fault flags pass through untouched.
#include "assay/evaluate.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <thread>
#include <vector>

#include "assay_test_support.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;

// Every number of the result, in order, for exact comparisons.
std::vector<double> Numbers(const AssayResult& r) {
  std::vector<double> numbers;
  const auto add = [&](const std::optional<double>& v) { numbers.push_back(v.value_or(-1e300)); };
  for (const ParameterEstimate& p : r.Fit.Parameters) {
    numbers.push_back(p.Value);
    add(p.StandardError);
  }
  add(r.Fit.ResidualStandardError);
  for (const StandardLevel& level : r.Standards) {
    numbers.push_back(level.BackCalculation.Concentration);
    add(level.Recovery);
  }
  add(r.Verdict.Lloq);
  add(r.Verdict.Uloq);
  for (const SampleResult& s : r.Samples) {
    add(s.Concentration);
    if (s.Confidence) add(s.Confidence->Low);
  }
  return numbers;
}

// What Fitted and Curve need to produce one state; the name is used only in failure messages.
struct Plate {
  const char* name;
  testing::Rows rows;
  int item;
  core::Weighting weighting;
};

TEST_F(AssayTest, PlatesEvaluatedOnSeveralThreadsGiveTheSequentialResults) {
  using core::testing::BenchRows;
  const std::vector<Plate> plates = {
      {"4pl", BenchRows("elisa4pl_2fold_dup.tsv"), 5, core::Weighting::InverseY2},
      {"5pl", BenchRows("elisa5pl_3fold_dup.tsv"), 6, core::Weighting::InverseY},
      {"hill", BenchRows("hill_native.tsv"), 7, core::Weighting::None},
      {"cubic", BenchRows("poly_native.tsv"), 2, core::Weighting::None},
      {"logit-log",
       testing::RowsOf({{0, 2.0}, {0, 2.2}, {1, 1.9}, {3, 1.6}, {10, 1.1}, {30, 0.6}, {100, 0.21}}),
       3, core::Weighting::InverseY},
  };
  const std::vector<SampleInput> samples = {{"a", 0.8, 1}, {"a", 0.85, 1}, {"b", 1.9, 5}};
  std::vector<core::AppState> states;
  // The fits run one after another on this thread and are finished before the first evaluation,
  // because fitting changes the catalogue's process-wide selection. The threads then only read the
  // states.
  for (const Plate& p : plates) states.push_back(Fitted(p.rows, Curve(p.item, p.weighting)));
  std::vector<std::vector<double>> sequential;
  for (const core::AppState& state : states) {
    sequential.push_back(Numbers(Evaluate(state, AssaySettings{}, samples)));
  }
  // The catalogue now holds the last fit's model: the evaluations must not care.
  std::vector<std::vector<double>> parallel(states.size());
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < states.size(); ++i) {
    // The index is captured by value because the loop goes on changing it. The rest is captured by
    // reference and lives until after the joins. Each thread writes its own element of a vector
    // already at full size, so no two threads touch the same element.
    threads.emplace_back([&, i] {
      // Repeating the evaluation makes the threads more likely to overlap; each round overwrites
      // the last, and the final one is compared.
      for (int round = 0; round < 20; ++round) {
        parallel[i] = Numbers(Evaluate(states[i], AssaySettings{}, samples));
      }
    });
  }
  // All threads must have ended before their results are read and before the captured locals go
  // out of scope.
  for (std::thread& thread : threads) thread.join();
  for (std::size_t i = 0; i < states.size(); ++i) {
    // The comparison is exact: the same inputs must give the same bits whichever thread does the
    // work.
    EXPECT_EQ(parallel[i], sequential[i]) << plates[i].name;
  }
}

TEST_F(AssayTest, TheCallersFaultFlagsPassThrough) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const std::vector<SampleInput> samples = {{"beyond", 99, 1}, {"zero", 0, 1}};
  // Fitting may have left flags raised, so they are cleared to make the next check see only what
  // Evaluate leaves behind.
  numeric::ClearFaultFlags();
  Evaluate(state, AssaySettings{}, samples);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
  // The opposite direction: a flag raised before the call must still be there after it. An
  // Evaluate that simply cleared everything would satisfy the first check and fail this one.
  std::feraiseexcept(FE_INVALID);
  Evaluate(state, AssaySettings{}, samples);
  EXPECT_TRUE(std::fetestexcept(FE_INVALID));
  // Keeps the flag raised above from reaching later tests in the same process.
  numeric::ClearFaultFlags();
}

TEST_F(AssayTest, AStateWithoutAFitGivesNothingMadeUp) {
  const AssayResult result = Evaluate(core::AppState{}, AssaySettings{}, {{"s", 1, 1}});
  EXPECT_TRUE(result.Standards.empty());
  EXPECT_FALSE(result.Verdict.Accepted);
  // The well keeps its entry even without a curve, with the concentration and interval left empty
  // instead of zero.
  ASSERT_EQ(result.Samples.size(), 1u);
  EXPECT_FALSE(result.Samples[0].Concentration);
  EXPECT_FALSE(result.Samples[0].Confidence);
  EXPECT_FALSE(result.Fit.ResidualStandardError);
}

}  // namespace
}  // namespace assay
