// Plates on several threads: every task runs once, a failing task does not stop the others,
// and 1000 generated plates run concurrently give, bit for bit, what each gives run alone.
#include "plate/run/plate_batch.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "assay/assay_test_support.h"
#include "plate/run/plate_run.h"
#include "plate_generator.h"

namespace plate {
namespace {

using assay::testing::AssayTest;

TEST(PlateBatch, EveryTaskRunsOnceAndAFailureComesBackAfterTheRest) {
  std::vector<std::atomic<int>> runs(500);
  EXPECT_THROW(RunConcurrently(runs.size(), 4,
                               [&](std::size_t i) {
                                 ++runs[i];
                                 if (i == 7) throw std::runtime_error("plate 7");
                               }),
               std::runtime_error);
  for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], 1) << i;
  RunConcurrently(0, 4, [](std::size_t) { ADD_FAILURE() << "no task to run"; });
}

// Results are taken in order as they come, never more than the window of them waiting, on
// however many threads.
TEST(PlateBatch, ResultsComeInOrderWithABoundedWindowInFlight) {
  for (const int threads : {1, 3, 8}) {
    constexpr std::size_t kCount = 300, kWindow = 5;
    std::vector<std::size_t> results(kWindow);
    std::vector<std::size_t> consumed;
    std::atomic<int> inFlight{0}, mostInFlight{0};
    const ThreadsStarted started = RunInOrder(
        kCount, threads, kWindow,
        [&](std::size_t i) {
          const int now = ++inFlight;
          for (int seen = mostInFlight;
               now > seen && !mostInFlight.compare_exchange_weak(seen, now);) {
          }
          results[i % kWindow] = i * i;
        },
        [&](std::size_t i) {
          EXPECT_EQ(results[i % kWindow], i * i) << i;
          consumed.push_back(i);
          --inFlight;
        });
    EXPECT_EQ(started.Started, threads);
    EXPECT_TRUE(started.Refusal.isEmpty());
    ASSERT_EQ(consumed.size(), kCount) << threads;
    for (std::size_t i = 0; i < kCount; ++i) EXPECT_EQ(consumed[i], i);
    EXPECT_LE(mostInFlight, static_cast<int>(kWindow)) << threads;
  }
  std::size_t taken = 0;
  EXPECT_THROW(RunInOrder(
                   100, 4, 3,
                   [](std::size_t i) {
                     if (i == 40) throw std::runtime_error("plate 40");
                   },
                   [&](std::size_t) { ++taken; }),
               std::runtime_error);
  EXPECT_EQ(taken, 40u);
}

TEST(PlateBatch, APlateThatFailsStillLetsThoseBeforeItBeWritten) {
  // Plate 40 fails at once while plate 39 is still being computed on another thread: 39 and
  // every plate before it are still consumed, in order, and nothing after 40.
  std::vector<std::size_t> taken;
  EXPECT_THROW(RunInOrder(
                   100, 4, 8,
                   [](std::size_t i) {
                     if (i == 39) std::this_thread::sleep_for(std::chrono::milliseconds(50));
                     if (i == 40) throw std::runtime_error("plate 40");
                   },
                   [&](std::size_t i) { taken.push_back(i); }),
               std::runtime_error);
  ASSERT_EQ(taken.size(), 40u);
  for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], i);
}

// Every number of a plate's results, each double with 17 significant digits (so that two texts
// are equal exactly when the doubles are), every text and verdict.
QString Fingerprint(const PlateRun& run) {
  QStringList parts;
  const auto number = [&](double v) { parts << QString::number(v, 'g', 17); };
  const auto optional = [&](const std::optional<double>& v) {
    if (v)
      number(*v);
    else
      parts << QStringLiteral("-");
  };
  parts << run.Error;
  for (const core::Message& message : run.Messages) parts << message.text;
  parts << QString::number(run.State.FitResult) << QString::number(run.State.PointCount);
  for (double p : run.State.Params) number(p);
  const assay::FitStatistics& fit = run.Assay.Fit;
  for (const assay::ParameterEstimate& p : fit.Parameters) {
    number(p.Value);
    optional(p.StandardError);
  }
  optional(fit.WeightedRss);
  optional(fit.ResidualStandardError);
  for (const auto& row : fit.Covariance) {
    for (double c : row) number(c);
  }
  for (const assay::StandardLevel& level : run.Assay.Standards) {
    number(level.X);
    number(level.MeanResponse);
    optional(level.Cv);
    number(level.BackCalculation.Concentration);
    for (const auto& each : level.ReplicateBackCalculated) optional(each);
    optional(level.RelativeError);
    parts << QString::number(static_cast<int>(level.Outcome));
  }
  const assay::Acceptance& verdict = run.Assay.Verdict;
  parts << QString::number(verdict.Accepted) << QString::number(verdict.LevelsPassed)
        << verdict.Reasons.join(u'|');
  optional(verdict.Lloq);
  optional(verdict.Uloq);
  for (const assay::SampleResult& sample : run.Assay.Samples) {
    parts << sample.Name;
    optional(sample.MeanResponse);
    optional(sample.Sd);
    optional(sample.Concentration);
    optional(sample.Reported);
    if (sample.Confidence) {
      optional(sample.Confidence->Low);
      optional(sample.Confidence->High);
    }
    parts << QString::number(static_cast<int>(sample.ConfidenceAbsence));
    for (assay::SampleFlag flag : sample.Flags) parts << QString::number(static_cast<int>(flag));
  }
  if (run.Qc) {
    for (const QcResult& qc : run.Qc->Qcs) {
      optional(qc.Recovery);
      parts << QString::number(qc.Passed);
    }
    parts << QString::number(run.Qc->Accepted) << run.Qc->Reasons.join(u'|');
  }
  return parts.join(u' ');
}

TEST_F(AssayTest, AThousandPlatesOnEveryCoreGiveWhatEachGivesAlone) {
  constexpr int kPlates = 1000;
  const PlateLayout layout = *ReadPlateLayout(bench::GeneratedLayoutText()).Value;
  PlateTables tables;
  tables.Standards = *ReadStandardsTable(bench::GeneratedStandardsText()).Value;
  tables.QcNominals = *ReadQcTable(bench::GeneratedQcText()).Value;
  tables.Dilutions = *ReadDilutionTable(bench::GeneratedDilutionText()).Value;
  // Curves of every kind of model state side by side: the 4PL, the 5PL, the Hill curve, the
  // logistic with its options, the quadratic with its degree; weighted and not.
  const int kItems[] = {5, 6, 7, 4, 1};
  std::vector<PlateRunSettings> settings(kPlates);
  for (int n = 0; n < kPlates; ++n) {
    settings[n].Inputs.CurveItem = kItems[n % 5];
    settings[n].Inputs.GeneralForm = n % 2 == 0;
    settings[n].Inputs.Weight = n % 3 == 0 ? core::Weighting::None : core::Weighting::InverseY2;
  }
  std::vector<QString> grids;
  for (int n = 0; n < kPlates; ++n) grids.push_back(bench::GeneratedPlateText(n));

  std::vector<QString> alone(kPlates);
  for (int n = 0; n < kPlates; ++n)
    alone[n] = Fingerprint(RunPlateText(grids[n], layout, tables, settings[n]));

  // More threads than cores, so that fits interleave even on a small machine.
  std::vector<QString> together(kPlates);
  RunConcurrently(kPlates, std::max(4, HardwareThreads()), [&](std::size_t n) {
    together[n] = Fingerprint(RunPlateText(grids[n], layout, tables, settings[n]));
  });

  std::set<QString> fitted;
  for (int n = 0; n < kPlates; ++n) {
    EXPECT_EQ(together[n].toStdString(), alone[n].toStdString()) << "plate " << n;
    if (!alone[n].startsWith(QStringLiteral("standard level "))) fitted.insert(alone[n]);
  }
  // The plates differ, and the only ones rejected are those with a reader's overflow in every
  // well of a standard level.
  EXPECT_EQ(fitted.size(), std::size_t{kPlates - kPlates / 97});
  EXPECT_TRUE(alone[96].startsWith(QStringLiteral("standard level S4 has no well with a reading")))
      << alone[96].toStdString();
}

}  // namespace
}  // namespace plate
