// One plate through the ordinary Regress command and the assay evaluation: the blank mean as
// the background, the same curve as the standards typed into the table, samples with their
// dilutions, QCs judged, and a rejected fit naming its well.
#include "plate/run/plate_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <vector>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "core/bench_table.h"
#include "core/fit/regress_command.h"
#include "core/recording_message_boxes.h"
#include "numeric/arithmetic_fault.h"

namespace plate {
namespace {

using assay::testing::AssayTest;

struct Point {
  double x, y;
};

// Standards S1..S5 at 0, 10, 50, 100, 200 (two wells each), blanks, U1 (two wells, 5-fold),
// U2, and QLow.
const std::vector<Point> kStandards = {{0, 0.151},   {0, 0.149},  {10, 0.171}, {10, 0.168},
                                       {50, 0.252},  {50, 0.247}, {100, 0.35}, {100, 0.352},
                                       {200, 0.551}, {200, 0.548}};
const std::vector<double> kBlanks = {0.049, 0.052, 0.05};

PlateContents Plate(double qcResponse) {
  PlateContents plate;
  for (std::size_t i = 0; i < kStandards.size(); ++i) {
    const int level = static_cast<int>(i) / 2 + 1;
    plate.Standards.push_back(
        {{static_cast<int>(i) % 2, level - 1}, level, kStandards[i].x, kStandards[i].y});
  }
  for (std::size_t i = 0; i < kBlanks.size(); ++i) {
    plate.BlankWells.push_back({2, static_cast<int>(i)});
    plate.BlankResponses.push_back(kBlanks[i]);
  }
  plate.BlankMean = (kBlanks[0] + kBlanks[1] + kBlanks[2]) / 3;
  plate.Samples = {{{3, 0}, {"U1", 0.3, 5}}, {{3, 1}, {"U1", 0.32, 5}}, {{3, 2}, {"U2", 0.2, 1}}};
  plate.Qcs = {{{4, 0}, {"QLow", qcResponse, 1}}};
  plate.QcNominals = {{QStringLiteral("QLow"), 40}};
  return plate;
}

// The plate's four levels beside its zero all count: the curve is accepted, its samples reported.
PlateRunSettings Line() {
  PlateRunSettings settings;
  settings.Inputs.CurveItem = 0;
  settings.Assay.MinLevels = 4;
  return settings;
}

// The least-squares line through (x, y - background), in closed form.
struct LineFit {
  double a, b;
};
LineFit LeastSquares(double background) {
  double sx = 0, sy = 0;
  for (const Point& p : kStandards) {
    sx += p.x;
    sy += p.y - background;
  }
  const double n = static_cast<double>(kStandards.size()), mx = sx / n, my = sy / n;
  double sxx = 0, sxy = 0;
  for (const Point& p : kStandards) {
    sxx += (p.x - mx) * (p.x - mx);
    sxy += (p.x - mx) * (p.y - background - my);
  }
  return {my - sxy / sxx * mx, sxy / sxx};
}

TEST_F(AssayTest, ThePlateFitsItsStandardsLessTheBlankMean) {
  const double blank = *Plate(0).BlankMean;
  const LineFit line = LeastSquares(blank);
  const PlateRun run = RunPlate(Plate(0.05 + blank + 40 * line.b + line.a), Line());
  ASSERT_TRUE(run.Fitted()) << run.Error.toStdString();
  EXPECT_TRUE(run.Converged());
  EXPECT_NEAR(run.State.Params[0], line.a, 1e-12);
  EXPECT_NEAR(run.State.Params[1], line.b, 1e-14);
  EXPECT_EQ(run.State.PointCount, 10);

  ASSERT_EQ(run.Assay.Samples.size(), 3u);  // U1, U2, QLow
  ASSERT_TRUE(run.Assay.Verdict.Accepted) << run.Assay.Verdict.Reasons.join(u';').toStdString();
  const assay::SampleResult& u1 = run.Assay.Samples[0];
  EXPECT_EQ(u1.Responses, (std::vector<double>{0.3, 0.32}));
  EXPECT_NEAR(*u1.Concentration, ((0.3 + 0.32) / 2 - blank - line.a) / line.b, 1e-9);
  EXPECT_NEAR(*u1.Reported, 5 * ((0.3 + 0.32) / 2 - blank - line.a) / line.b, 1e-9);
  EXPECT_EQ(run.Assay.Samples[2].Name, QStringLiteral("QLow"));
  EXPECT_EQ(run.Assay.Standards.size(), 5u);

  // The QC reads (0.05 / b + 40) against its nominal 40.
  ASSERT_TRUE(run.Qc);
  ASSERT_EQ(run.Qc->Qcs.size(), 1u);
  EXPECT_NEAR(*run.Qc->Qcs[0].Recovery, 100 * (40 + 0.05 / line.b) / 40, 1e-9);
  EXPECT_EQ(run.Qc->Accepted, std::abs(0.05 / line.b / 40) <= 0.2);

  // Without the blanks as the background, the intercept takes them in.
  PlateRunSettings untouched = Line();
  untouched.BlankBackground = false;
  const PlateRun raw = RunPlate(Plate(0.1), untouched);
  EXPECT_NEAR(raw.State.Params[0], LeastSquares(0).a, 1e-12);
  EXPECT_FALSE(raw.State.Inputs.SubtractBackground);
}

TEST_F(AssayTest, APlateGivesTheCurveOfItsStandardsTypedIntoTheTable) {
  const PlateContents plate = Plate(0.2);
  PlateRunSettings settings;
  settings.Inputs.CurveItem = 5;  // 4PL
  settings.Inputs.Weight = core::Weighting::InverseY2;
  const PlateRun run = RunPlate(plate, settings);
  ASSERT_TRUE(run.Fitted()) << run.Error.toStdString();

  // The same standards typed by hand, the blank mean typed as the background.
  assay::testing::Rows rows;
  for (const Point& p : kStandards)
    rows.emplace_back(QString::number(p.x, 'g', 17), QString::number(p.y, 'g', 17));
  core::CalcInputs typed = settings.Inputs;
  typed.SubtractBackground = true;
  typed.BackgroundText = QString::number(*plate.BlankMean, 'g', 17);
  const core::AppState state = assay::testing::Fitted(rows, typed);
  ASSERT_EQ(state.Params.size(), run.State.Params.size());
  for (std::size_t k = 0; k < state.Params.size(); ++k)
    EXPECT_EQ(state.Params[k], run.State.Params[k]) << k;
  EXPECT_EQ(state.FitResult, run.State.FitResult);
  const assay::AssayResult typedResult =
      assay::Evaluate(state, assay::AssaySettings{}, plate.SampleInputs());
  ASSERT_EQ(typedResult.Samples.size(), run.Assay.Samples.size());
  for (std::size_t i = 0; i < typedResult.Samples.size(); ++i)
    EXPECT_EQ(typedResult.Samples[i].Reported, run.Assay.Samples[i].Reported) << i;
}

TEST_F(AssayTest, ARejectedFitNamesTheWellOfTheRowItNames) {
  PlateContents plate = Plate(0.2);
  plate.Standards[2].Response = 0.04;  // below the blank mean: no square root
  PlateRunSettings settings = Line();
  settings.Inputs.YTransform = 4;
  const PlateRun run = RunPlate(plate, settings);
  EXPECT_FALSE(run.Fitted());
  EXPECT_EQ(run.Error, QStringLiteral("错误: 不能进行函数转换 (Y3) (row 3: S2 in A2)"));
  EXPECT_TRUE(run.Assay.Samples.empty());
  EXPECT_FALSE(run.Qc);

  const PlateRun unread =
      RunPlateText(QStringLiteral("A1\tOVRFLX\n"),
                   PlateLayout{kPlate96, std::vector<QString>(96, QStringLiteral("S1"))},
                   PlateTables{{{1, 1}}, {}, {}}, settings);
  EXPECT_EQ(unread.Error,
            QStringLiteral("line 1, column 2: well A1 (S1): \"OVRFLX\" is not a number"));
}

// A plate's margins reach its own fit only: a later fit on the same thread that sets none (the
// window's Regress from the keyboard) gets the default margins, as on a fresh thread.
TEST_F(AssayTest, APlateRunLeavesItsMarginsToNoLaterFit) {
  assay::testing::Rows rows;
  for (const Point& p : kStandards)
    rows.emplace_back(QString::number(p.x, 'g', 17), QString::number(p.y, 'g', 17));
  const core::CalcInputs fourPl = assay::testing::Curve(5);
  const core::AppState fresh = assay::testing::Fitted(rows, fourPl);

  PlateRunSettings wide;
  wide.Inputs = fourPl;
  wide.BlankBackground = false;
  wide.UpperMargin = wide.LowerMargin = 1.0;
  const PlateRun run = RunPlate(Plate(0.2), wide);
  ASSERT_TRUE(run.Fitted()) << run.Error.toStdString();
  PlateRunSettings usual = wide;
  usual.UpperMargin = usual.LowerMargin = 0.05;
  // The margins matter: the wide ones start the fit elsewhere and end it elsewhere.
  ASSERT_EQ(RunPlate(Plate(0.2), usual).State.Params, fresh.Params);
  ASSERT_NE(run.State.Params, fresh.Params);

  EXPECT_EQ(RunPlate(Plate(0.2), wide).State.Params, run.State.Params);
  EXPECT_EQ(assay::testing::Fitted(rows, fourPl).Params, fresh.Params);
}

// Eight dilutions of a noisy 5PL standard curve, one well each and no blanks, whose 5PL fit from
// its own estimate overflows in a line search.
PlateContents FivePlStandardsPlate() {
  const std::vector<Point> standards = {{918.5, 2.239}, {459.2, 2.091}, {229.6, 2.095},
                                        {114.8, 1.965}, {57.4, 1.921},  {28.7, 1.189},
                                        {14.35, 0.506}, {7.175, 0.2973}};
  PlateContents plate;
  for (int i = 0; i < static_cast<int>(standards.size()); ++i)
    plate.Standards.push_back({{0, i}, i + 1, standards[i].x, standards[i].y});
  return plate;
}

TEST_F(AssayTest, AFivePlPlateGetsTheFourPlStartOnAWorkerThreadToo) {
  PlateRunSettings settings;
  settings.Inputs.CurveItem = 6;  // 5PL
  settings.BlankBackground = false;
  const PlateRun here = RunPlate(FivePlStandardsPlate(), settings);
  ASSERT_TRUE(here.Fitted()) << here.Error.toStdString();
  EXPECT_TRUE(here.Converged());
  EXPECT_NE(here.State.Start, core::FitStart::Estimate);
  EXPECT_FALSE(numeric::FaultFlagsRaised());

  const PlateRun worker = std::async(std::launch::async, [&] {
                            return RunPlate(FivePlStandardsPlate(), settings);
                          }).get();
  ASSERT_TRUE(worker.Fitted()) << worker.Error.toStdString();
  EXPECT_NE(worker.State.Start, core::FitStart::Estimate);
  EXPECT_EQ(worker.State.Params, here.State.Params);
}

}  // namespace
}  // namespace plate
