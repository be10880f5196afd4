#include "assay/output/fit_json.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/bench_table.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/fit_test_support.h"
#include "core/recording_message_boxes.h"

namespace assay {
namespace {

using JsonOutputTest = core::testing::FitStateTest;

core::AppState FittedBench(const char* curve) {
  core::AppState state;
  state.Inputs.CurveItem = core::CurveItemNamed(QString::fromLatin1(curve));
  state.CurveCode = core::CurveItems()[state.Inputs.CurveItem].curveCode;
  core::testing::RecordingMessageBoxes boxes;
  core::RegressCommand(
      state, core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv")), boxes);
  return state;
}

// The parameters listed are those of the state's own curve, whatever the thread fitted since.
TEST_F(JsonOutputTest, TheParametersAreThoseOfTheFittedState) {
  const core::AppState fivePl = FittedBench("5pl");
  ASSERT_EQ(fivePl.Params.size(), 5u);
  FittedBench("line");
  const QJsonObject json = QJsonDocument::fromJson(FitJson(fivePl).toUtf8()).object();
  const QJsonArray parameters = json["parameters"].toArray();
  ASSERT_EQ(parameters.size(), 5);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(parameters[k].toDouble(), fivePl.Params[k]) << k;
}

}  // namespace
}  // namespace assay
