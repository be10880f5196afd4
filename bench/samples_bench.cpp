// Samples per second: 100 000 wells read from their text and grouped into samples, and the
// whole evaluation of them against a weighted 4PL (concentrations, calibration intervals,
// flags). Beside ours, as the peer from the same run, the grouping the reader used to do: each
// well looked up among the samples before it, which is quadratic in their number.
#include <benchmark/benchmark.h>

#include <QString>
#include <algorithm>
#include <vector>

#include "assay/evaluate.h"
#include "assay/samples/sample_rows.h"
#include "bench_data.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/table/data_table.h"

namespace {

constexpr int kWells = 100000;

// kWells wells of `samples` distinct names, in duplicate or more, responses within the curve.
QString SamplesText(int samples) {
  QString text;
  for (int i = 0; i < kWells; ++i) {
    text += QStringLiteral("S%1\t%2\n").arg(i % samples).arg(0.2 + 2.3 * (i % 97) / 97.0);
  }
  return text;
}

class SilentBoxes : public core::MessageBoxes {
 public:
  core::MessageAnswer Show(const core::Message&) override { return core::MessageAnswer::Ok; }
};

const core::AppState& FourPlCurve() {
  static const core::AppState state = [] {
    core::AppState s;
    s.Inputs.CurveItem = 5;
    s.Inputs.Weight = core::Weighting::InverseY2;
    s.CurveCode = core::CurveItems()[5].curveCode;
    const bench::DataSet data = bench::ReadDataSet("elisa4pl_2fold_dup.tsv");
    core::DataTable table;
    for (int row = 1; row <= data.N; ++row) {
      table.SetCell(core::DataTable::kXColumn, row, QString::number(data.X[row], 'g', 17));
      table.SetCell(core::DataTable::kYColumn, row, QString::number(data.Y[row], 'g', 17));
    }
    SilentBoxes silent;
    core::RegressCommand(s, table, silent);
    return s;
  }();
  return state;
}

void BM_ReadAndGroupSamples(benchmark::State& state) {
  const QString text = SamplesText(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const assay::SampleRows rows = assay::ReadSampleRows(text, assay::SampleRowsSyntax::Text);
    const assay::AssayResult result = assay::Evaluate(core::AppState{}, {}, rows.Wells, {});
    benchmark::DoNotOptimize(result.Samples.data());
  }
  state.SetItemsProcessed(state.iterations() * kWells);
}
BENCHMARK(BM_ReadAndGroupSamples)->Arg(1000)->Arg(kWells)->Unit(benchmark::kMillisecond);

// The peer: the samples found by a search of those before.
void BM_GroupByLinearSearch(benchmark::State& state) {
  const std::vector<assay::SampleInput> wells =
      assay::ReadSampleRows(SamplesText(static_cast<int>(state.range(0))),
                            assay::SampleRowsSyntax::Text)
          .Wells;
  for (auto _ : state) {
    std::vector<std::pair<QString, std::vector<double>>> samples;
    for (const assay::SampleInput& well : wells) {
      auto found = std::find_if(samples.begin(), samples.end(),
                                [&](const auto& s) { return s.first == well.Name; });
      if (found == samples.end()) found = samples.insert(samples.end(), {well.Name, {}});
      found->second.push_back(well.Response);
    }
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetItemsProcessed(state.iterations() * kWells);
}
BENCHMARK(BM_GroupByLinearSearch)->Arg(1000)->Arg(kWells)->Unit(benchmark::kMillisecond);

void BM_EvaluateSamplesWithIntervals(benchmark::State& state) {
  const std::vector<assay::SampleInput> wells =
      assay::ReadSampleRows(SamplesText(static_cast<int>(state.range(0))),
                            assay::SampleRowsSyntax::Text)
          .Wells;
  const core::AppState& curve = FourPlCurve();
  for (auto _ : state) {
    const assay::AssayResult result = assay::Evaluate(curve, {}, wells, std::nullopt);
    benchmark::DoNotOptimize(result.Samples.data());
  }
  state.SetItemsProcessed(state.iterations() * kWells);
}
BENCHMARK(BM_EvaluateSamplesWithIntervals)->Arg(1000)->Arg(kWells)->Unit(benchmark::kMillisecond);

}  // namespace
