#include "core/fit/five_pl_starts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalogue/models.h"
#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "core/fit/fit_usability.h"
#include "core/fit/five_pl_divergence.h"
#include "core/fit/merged_replicates.h"
#include "engine/nonlinear_fit.h"

namespace core {
namespace {

struct Candidate {
  FitRun Run;
  FitStart Start = FitStart::Estimate;
};

bool InDomain(const numeric::TVector& params) {
  return catalogue::ParametersInDomain(catalogue::ModelsStateInstance().ModelCode, params);
}

// A curve to go on from: no fault, parameters in the model's domain, a finite objective.
bool Evaluable(const FitRun& run) {
  return !run.Fault && InDomain(run.Params) && run.Objective < engine::MaxObjective;
}

bool Usable(const CatalogueFitProblem& problem, const FitRun& run) {
  return !run.Fault && Converged(run.Result) && UsableFit(problem, run.Params);
}

// Whether two fits ended at one minimum: every parameter within kSameParameters (relative) and
// the objectives within kPolishGain.
bool SameMinimum(const FitRun& a, const FitRun& b) {
  for (int k = catalogue::LowParamIndex(); k <= catalogue::HighParamIndex(); ++k) {
    const double scale = std::max(std::fabs(a.Params[k]), std::fabs(b.Params[k]));
    if (!(std::fabs(a.Params[k] - b.Params[k]) <= kSameParameters * scale)) return false;
  }
  return std::fabs(a.Objective - b.Objective) <= kPolishGain * std::max(a.Objective, b.Objective);
}

// The fit continued to a tight tolerance; the fit itself where that did not lower the objective.
// The minimiser's own verdict on the polish is the tight tolerance's: whether the point is usable
// is for the usability check to say.
FitRun Polish(const CatalogueFitProblem& merged, const FitRun& run) {
  FitRun polished = RunCatalogueFit(merged, false, {}, kPolishControl, run.Params);
  if (polished.Fault || !(polished.Objective <= run.Objective)) return run;
  if (!Converged(polished.Result)) polished.Result = 0;
  return polished;
}

// The four-parameter fit of the same data, with the estimate settings' margins but without
// asking the user: a second dialog of other parameters would only puzzle them.
std::optional<FitRun> UsableFourPlFit(const CatalogueFitProblem& problem,
                                      const numeric::TVector& modelOptions,
                                      const EstimateSettings& estimates,
                                      const FitControl& control) {
  EstimateSettings silent = estimates;
  silent.AskInitialParams = false;
  catalogue::SelectModel(kFourPlCode, modelOptions);
  FitRun fourPl = RunCatalogueFit(problem, true, silent, control,
                                  numeric::TVector(catalogue::HighParamIndex() + 1, 0.0));
  const bool usable = Usable(problem, fourPl);
  catalogue::SelectModel(kFivePlCode, modelOptions);
  if (!usable) return std::nullopt;
  return fourPl;
}

// Whether a fit stands as it ended: usable, and within kPolishGain of its minimum.
bool Finished(const CatalogueFitProblem& problem, const FitRun& run) {
  if (run.Fault || !Converged(run.Result)) return false;
  const FitCheck check = CheckFit(problem, run.Params);
  return check.Usability == FitUsability::Usable && check.PredictedGain <= kPolishGain;
}

// The fit as it ended where it is finished (for the estimate's, so that its output is what it
// always was), else its polish where that is usable, else the fit as it ended where that is
// usable.
std::optional<Candidate> Completed(const CatalogueFitProblem& merged,
                                   const FitRun& run,
                                   FitStart start) {
  if (!Evaluable(run)) return std::nullopt;
  if (Finished(merged, run)) return Candidate{run, start};
  const FitRun polished = Polish(merged, run);
  if (Usable(merged, polished)) return Candidate{polished, start};
  if (Usable(merged, run)) return Candidate{run, start};
  return std::nullopt;
}

// The fits from the four-parameter solution and from its mirror that reach a usable curve of
// their own, not the estimate's fit's minimum.
std::vector<Candidate> FourPlStartFits(const CatalogueFitProblem& merged,
                                       const FitRun& fourPl,
                                       const FitRun& spec) {
  std::vector<Candidate> fits;
  for (const FitStart start : {FitStart::FourPl, FitStart::FourPlMirror}) {
    const FitRun run =
        RunCatalogueFit(merged, false, {}, kStartControl, FivePlStart(fourPl.Params, start));
    if (SameMinimum(run, spec)) continue;
    const std::optional<Candidate> completed = Completed(merged, run, start);
    if (completed && !SameMinimum(completed->Run, spec)) fits.push_back(*completed);
  }
  return fits;
}

// The fit that stands, with the math error state as it left it, whatever ran after it.
CatalogueFitOutcome Stands(const Candidate& candidate, numeric::TVector& params) {
  params = candidate.Run.Params;
  numeric::FmathStateInstance() = candidate.Run.MathState;
  return {candidate.Run.Result, candidate.Start, candidate.Run.Fault, std::nullopt};
}

// The estimate's fit as it ended, when no fit gave a usable curve.
CatalogueFitOutcome Fails(const FitRun& spec, numeric::TVector& params) {
  params = spec.Params;
  numeric::FmathStateInstance() = spec.MathState;
  CatalogueFitOutcome outcome;
  outcome.Fault = spec.Fault;
  outcome.Result = !spec.Fault && Converged(spec.Result) ? kUnusableCurveResult : spec.Result;
  return outcome;
}

// The straight line and the polynomial are solved in closed form: there is no minimiser whose
// stopping point could be short of the minimum.
bool Linear(int curveCode) { return curveCode == kLineCode || curveCode == kPolynomialCode; }

// How the estimate's fit starts: from the estimate step, with the user's answers to its
// questions so far, or from the parameters given.
struct EstimateStart {
  bool Estimate = true;
  const catalogue::InitialParamsAnswers& Answers;
};

CatalogueFitOutcome FitOnce(int curveCode,
                            const EstimateStart& from,
                            const EstimateSettings& estimates,
                            const CatalogueFitProblem& problem,
                            numeric::TVector& params) {
  const FitRun spec =
      RunCatalogueFit(problem, from.Estimate, estimates, {}, params, problem, from.Answers);
  if (!Linear(curveCode) && !spec.Fault && Converged(spec.Result) &&
      !UsableFit(problem, spec.Params)) {
    return Fails(spec, params);
  }
  return Stands({spec, FitStart::Estimate}, params);
}

// The lowest of the estimate's fit and the others, the earlier keeping a tie (kSameMinimum): no
// fit is lower than an exact one (exact, ExactObjective).
std::optional<Candidate> Lowest(std::optional<Candidate> estimate,
                                const std::vector<Candidate>& others,
                                double exact) {
  std::optional<Candidate> lowest = std::move(estimate);
  for (const Candidate& other : others) {
    const bool lower =
        !lowest || (lowest->Run.Objective > exact &&
                    other.Run.Objective < lowest->Run.Objective * (1 - kSameMinimum));
    if (lower) lowest = other;
  }
  return lowest;
}

CatalogueFitOutcome FitFivePl(const numeric::TVector& modelOptions,
                              const EstimateStart& from,
                              const EstimateSettings& estimates,
                              const CatalogueFitProblem& given,
                              numeric::TVector& params) {
  // The other fits run on the problem with its replicates merged, where every fit is judged: its
  // objectives and checks are those of the given problem, at the merged one's cost.
  const MergedReplicates replicates(given);
  const CatalogueFitProblem& merged = replicates.Problem();
  const FitRun spec =
      RunCatalogueFit(given, from.Estimate, estimates, {}, params, merged, from.Answers);
  const std::optional<FitRun> fourPl =
      UsableFourPlFit(merged, modelOptions, estimates, kStartControl);
  const std::vector<Candidate> others =
      fourPl ? FourPlStartFits(merged, *fourPl, spec) : std::vector<Candidate>{};
  if (const std::optional<Candidate> lowest =
          Lowest(Completed(merged, spec, FitStart::Estimate), others, ExactObjective(merged))) {
    return Stands(*lowest, params);
  }
  std::optional<numeric::TVector> fourPlWithoutFiniteFivePl;
  if (fourPl && FivePlRunsOffFromEveryStart(merged, fourPl->Params)) {
    // The four-parameter curve as its own fit of these data gives it.
    fourPlWithoutFiniteFivePl =
        UsableFourPlFit(given, modelOptions, estimates, {}).value_or(*fourPl).Params;
  }
  CatalogueFitOutcome outcome = Fails(spec, params);
  outcome.FourPlWithoutFiniteFivePl = std::move(fourPlWithoutFiniteFivePl);
  return outcome;
}

}  // namespace

CatalogueFitOutcome FitCatalogueCurve(int curveCode,
                                      const numeric::TVector& modelOptions,
                                      const EstimateSettings& estimates,
                                      const CatalogueFitProblem& problem,
                                      numeric::TVector& params,
                                      const catalogue::InitialParamsAnswers& answers,
                                      bool estimate) {
  const EstimateStart from{estimate, answers};
  if (curveCode != kFivePlCode) return FitOnce(curveCode, from, estimates, problem, params);
  return FitFivePl(modelOptions, from, estimates, problem, params);
}

}  // namespace core
