// What the assay evaluation of a fitted standard curve produces: the parameters with their
// uncertainty, the back-calculated standards with the curve's acceptance, and the unknown
// samples with their concentrations. Plain values: the results window shows them, the command
// line prints them, plate runs keep one per plate. Absent numbers are empty optionals, never a
// made-up value.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/fit/weighting.h"

namespace assay {

struct Interval {
  double Low = 0, High = 0;
};

struct ParameterEstimate {
  QString Name;   // as the report labels it: "a", "Ymin", "C", "n"
  int Index = 0;  // into the fitted state's Params
  double Value = 0;
  std::optional<double> StandardError;  // sqrt(s^2 V_kk)
  std::optional<Interval> Confidence;   // Value -+ t(0.975, N - p) * StandardError
};

// Why the parameters have no standard errors.
enum class StatisticsAbsence {
  None,
  NoParameters,  // the spline interpolates: nothing was estimated
  TooFewPoints,  // N - p < 1
  Singular,      // J^T W J cannot be inverted at the reported parameters
  CurveFault,    // the curve or its derivatives cannot be evaluated at a point of the fit
};

struct FitStatistics {
  int PointCount = 0;      // N: the points the fit saw (the logit-log line: without its zeros)
  int ParameterCount = 0;  // p: the fitted parameters
  std::vector<ParameterEstimate> Parameters;
  std::optional<double> WeightedRss;            // sum w (y - f(x))^2 over the fit's points
  std::optional<int> DegreesOfFreedom;          // N - p, when at least 1
  std::optional<double> ResidualStandardError;  // s = sqrt(WeightedRss / (N - p))
  std::optional<double> TQuantile;              // t(0.975, N - p)
  // s^2 V with V = (J^T W J)^-1 at the reported parameters, J = dF/dB at each point of the fit,
  // over the fitted parameters in the order of Parameters; empty when absent.
  std::vector<std::vector<double>> Covariance;
  StatisticsAbsence Absence = StatisticsAbsence::None;
};

enum class SolutionStatus {
  Solved,
  NoSolution,  // beyond an asymptote, no root, or outside a transform's domain
  Ambiguous,   // more than one root where the standards lie
};

// A response read off the curve, the X-from-Y list's inversion.
struct Solution {
  SolutionStatus Status = SolutionStatus::NoSolution;
  double Concentration = 0;  // in the units X was entered in; set when Solved
  double FitX = 0;           // the same as the fit sees X (transformed; lg X for logit-log)
  double FitY = 0;           // u: the response as the fit sees it (its logit for logit-log)
  double PreparedY = 0;      // the response after the background and the Y transform
};

enum class LevelOutcome {
  Anchor,        // X = 0: a blank, back-calculated where possible, never judged
  Passed,        // |relative error| <= its limit
  OutsideLimit,  // |relative error| above its limit
  NoSolution,    // the mean response has no inverse
  Ambiguous,     // the mean response has several inverses among the standards
};

// The replicate wells of one nominal concentration (rows with exactly equal X).
struct StandardLevel {
  double X = 0;                   // the nominal concentration as entered
  std::vector<int> Rows;          // the table rows of its wells
  std::vector<double> Responses;  // as entered, before the background and the transforms
  double MeanResponse = 0;
  std::optional<double> Cv;  // % : SD / mean * 100, SD with n - 1; with 2 or more wells
  Solution BackCalculation;  // of the mean response
  std::vector<std::optional<double>> ReplicateBackCalculated;  // of each well, in Rows order
  std::optional<double> Recovery;       // % : 100 * back-calculated / nominal
  std::optional<double> RelativeError;  // % : Recovery - 100
  double Limit = 0;                     // % : the |relative error| limit applied (0 for anchors)
  LevelOutcome Outcome = LevelOutcome::Anchor;
};

struct Acceptance {
  bool Accepted = false;
  int Levels = 0;  // the non-zero levels, all judged
  int LevelsPassed = 0;
  std::optional<double> Lloq;        // the lowest passing level's nominal concentration
  std::optional<double> Uloq;        // the highest passing one
  bool Converged = true;             // the fit met its tolerance (a result code of -1 or above)
  bool EnoughLevels = false;         // LevelsPassed >= MinLevels
  bool EnoughFraction = false;       // 100 * LevelsPassed >= PassFraction * Levels
  std::vector<double> FailedLevels;  // nominal concentrations of the levels that failed
  QStringList Reasons;  // why the curve is not accepted, one sentence each; empty when accepted
};

// One well of an unknown sample. Rows with the same name are replicate wells of one sample and
// share its dilution.
struct SampleInput {
  QString Name;
  double Response = 0;  // as measured, before the background and the transforms
  double Dilution = 1;  // the reported concentration is the curve's times this
};

enum class SampleFlag { BelowLloq, AboveUloq, NoSolution, Ambiguous, HighCv };

// Why a sample's concentration has no confidence interval.
enum class IntervalAbsence {
  None,
  NoParameters,      // the spline: nothing to propagate
  NoStatistics,      // no residual variance or covariance (see FitStatistics::Absence)
  NoSolution,        // no concentration
  OutsideStandards,  // the solution lies outside the X range of the standards
  NoWeight,          // the weight at the mean response cannot be formed
  FlatCurve,         // the curve's slope at the solution is zero or cannot be evaluated
  OutsideTransform,  // an end of the interval cannot be taken back through the X transform
};

struct SampleResult {
  QString Name;
  std::vector<double> Responses;  // as entered, in input order
  double MeanResponse = 0;
  std::optional<double> Sd;  // n - 1 in the denominator; with 2 or more wells
  std::optional<double> Cv;  // % : Sd / mean * 100
  double Dilution = 1;
  Solution Reading;                     // of the mean response
  std::optional<double> Concentration;  // on the curve, before the dilution
  std::optional<double> Reported;       // Concentration * Dilution
  // 95 % delta-method interval of the reported concentration: in the fit's space
  // Var(x) = (g^T s^2 V g + s^2 / (m w(u))) / f'(x)^2, x -+ t sqrt(Var), both ends taken back
  // through the X transform (so it may be asymmetric) and multiplied by the dilution.
  std::optional<Interval> Confidence;
  std::optional<Interval> CurveConfidence;  // the same before the dilution, about Concentration
  IntervalAbsence ConfidenceAbsence = IntervalAbsence::None;
  std::vector<SampleFlag> Flags;  // in the order of SampleFlag
};

struct AssayResult {
  core::Weighting Weighting = core::Weighting::None;
  FitStatistics Fit;
  std::vector<StandardLevel> Standards;  // ascending by nominal concentration
  Acceptance Verdict;
  std::vector<SampleResult> Samples;  // in the order of their first well
};

}  // namespace assay
