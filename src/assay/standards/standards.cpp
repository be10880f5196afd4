#include "assay/standards/standards.h"

#include <map>
#include <utility>

#include "assay/replicate_statistics.h"
#include "assay/samples/concentration_solution.h"
#include "core/fault_flags_keeper.h"
#include "core/table/data_preparation.h"

namespace assay {

namespace {

std::optional<double> SolvedConcentration(const Solution& solution) {
  if (solution.Status != SolutionStatus::Solved) return std::nullopt;
  return solution.Concentration;
}

void BackCalculate(const FittedCurve& curve, StandardLevel& level) {
  // The CV of the responses as the curve sees them, after the background is subtracted.
  std::vector<double> corrected;
  corrected.reserve(level.Responses.size());
  const double background = core::BackgroundValue(curve.State().Inputs);
  for (double response : level.Responses) corrected.push_back(response - background);
  level.MeanResponse = SummariseReplicates(level.Responses).Mean;
  level.Cv = SummariseReplicates(corrected).Cv;
  level.BackCalculation = SolveConcentration(curve, level.MeanResponse);
  level.ReplicateBackCalculated.reserve(level.Responses.size());
  for (double response : level.Responses) {
    level.ReplicateBackCalculated.push_back(
        SolvedConcentration(SolveConcentration(curve, response)));
  }
  const std::optional<double> found = SolvedConcentration(level.BackCalculation);
  if (found && level.X != 0) {
    level.Recovery = 100 * *found / level.X;
    level.RelativeError = *level.Recovery - 100;
  }
}

}  // namespace

std::vector<StandardLevel> BackCalculateStandards(const FittedCurve& curve) {
  core::FaultFlagsKeeper keeper;
  std::map<double, StandardLevel> byX;  // ordered by X; -0 and 0 are one level, as == has it
  for (const core::EnteredPoint& point : curve.State().EnteredPoints) {
    StandardLevel& level = byX[point.X];
    if (level.Rows.empty()) level.X = point.X;
    level.Rows.push_back(point.Row);
    level.Responses.push_back(point.Y);
  }
  std::vector<StandardLevel> levels;
  levels.reserve(byX.size());
  for (auto& [x, level] : byX) {
    BackCalculate(curve, level);
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace assay
