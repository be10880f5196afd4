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
  // % : SD / |mean| * 100 of the responses after the background is subtracted (as the curve sees
  // them), SD with n - 1; with 2 or more wells.
  std::optional<double> Cv;
  Solution BackCalculation;                                    // of the mean response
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

// One well of an unknown sample. Rows with the same name and dilution are replicate wells of one
// sample; rows of one name with several dilutions are a dilution series.
struct SampleInput {
  QString Name;
  double Response = 0;  // as measured, before the background and the transforms
  double Dilution = 1;  // the reported concentration is the curve's times this
  // The plate reader's text for a well it gave no number for ("OVRFLW"); Response is then
  // unused. Empty for a well with a number.
  QString Unread{};
};

enum class SampleFlag {
  CurveRejected,      // the standard curve is not accepted: nothing is reported
  BelowLloq,          // below the lowest passing level, or beyond the curve on that side
  AboveUloq,          // above the highest passing level, or beyond the curve on that side
  NoSolution,         // the curve gives no concentration, on neither side of the range
  Ambiguous,          // several concentrations give the response
  HighCv,             // replicate CV above the limit
  Saturated,          // a well overflowed the reader's range
  NoReading,          // no well has a number
  DilutionNonlinear,  // the dilutions of its series disagree beyond the relative-error limit
};

// Why a sample's concentration has no confidence interval.
enum class IntervalAbsence {
  None,
  NoParameters,      // the spline: nothing to propagate
  NoStatistics,      // no residual variance or covariance (see FitStatistics::Absence)
  NoSolution,        // no concentration
  CurveRejected,     // the standard curve is not accepted
  OutsideLimits,     // the concentration lies outside LLOQ–ULOQ
  NoWeight,          // the weight of a new response at the concentration cannot be formed
  BandFault,         // the prediction band cannot be evaluated between the ends
  OutsideTransform,  // an end of the interval cannot be taken back through the X transform
};

// A calibration interval: an end the band does not close within the standards' range is open
// (empty), since it lies beyond the standards.
struct CalibrationInterval {
  std::optional<double> Low, High;
  bool Open() const { return !Low || !High; }
};

// What the reported concentration of a sample (or a dilution series) says.
enum class ReportedKind {
  Number,         // the concentration times the dilution, inside LLOQ–ULOQ
  BelowLloq,      // below LLOQ times the dilution ("<7.8125")
  AboveUloq,      // above ULOQ times the dilution (">10000")
  CurveRejected,  // nothing: the curve is not accepted
  None,           // nothing: no concentration on either side of the range
};

struct SampleResult {
  QString Name;
  double Dilution = 1;
  std::vector<double> Responses;       // the wells with a number, as entered, in input order
  QStringList Unread;                  // the reader's texts of the wells without one, in order
  std::optional<double> MeanResponse;  // of Responses, as entered; none when no well has a number
  // Of the responses after the background is subtracted, as the curve sees them: n - 1 in the
  // denominator, with 2 or more wells; CV % = Sd / |mean after the background| * 100.
  std::optional<double> Sd;
  std::optional<double> Cv;
  Solution Reading;  // of the mean response
  // No concentration, but the mean response lies beyond the curve's plateau (or outside its
  // range) on the side of the lowest or the highest standard: flagged below-lloq or above-uloq.
  bool BeyondCurve = false;
  std::optional<double> Concentration;  // on the curve, before the dilution
  std::optional<double> Reported;       // Concentration * Dilution, when ReportedAs is Number
  ReportedKind ReportedAs = ReportedKind::None;
  std::optional<double> ReportedLimit;  // LLOQ or ULOQ times the dilution, for Below/AboveUloq
  // 95 % calibration interval of the reported concentration: the concentrations at which the
  // curve's prediction band for the mean of m new wells holds the mean response, times the
  // dilution (see concentration_interval.h). Only inside LLOQ–ULOQ of an accepted curve.
  std::optional<CalibrationInterval> Confidence;
  std::optional<CalibrationInterval> CurveConfidence;  // the same before the dilution
  IntervalAbsence ConfidenceAbsence = IntervalAbsence::None;
  std::vector<SampleFlag> Flags;  // in the order of SampleFlag
  int Series = -1;                // its dilution series in AssayResult::Series; -1 when it is none
};

// The dilutions of one sample name read together: the sample's result is the mean of the results
// of its dilutions inside LLOQ–ULOQ.
struct DilutionSeries {
  QString Name;
  std::vector<double> Dilutions;      // ascending
  std::vector<double> DilutionsUsed;  // those whose result lies inside LLOQ–ULOQ
  std::optional<double> Reported;     // the mean of their reported concentrations
  ReportedKind ReportedAs = ReportedKind::None;
  std::optional<double> ReportedLimit;  // as for a sample: the tightest limit of its dilutions
  std::vector<SampleFlag> Flags;        // CurveRejected, DilutionNonlinear
};

// Whether the five-parameter curve is worth its fifth parameter, from the 4PL and the 5PL
// fitted to the same data with the same weighting: the extra-sum-of-squares F test and AICc.
struct ModelComparison {
  double WeightedRss4 = 0, WeightedRss5 = 0;  // SS: sum w (y - f)^2
  int Df4 = 0, Df5 = 0;                       // N - p
  double F = 0;                               // ((SS4 - SS5) / (Df4 - Df5)) / (SS5 / Df5)
  double P = 1;                               // of F(Df4 - Df5, Df5) beyond F
  std::optional<double> Aicc4, Aicc5;  // N ln(SS / N) + 2K + 2K(K + 1) / (N - K - 1), K = p + 1
  std::optional<double> DeltaAicc;     // Aicc4 - Aicc5
  std::optional<double> ProbabilityFivePl;  // 1 / (1 + e^(-DeltaAicc / 2))
  bool FivePlPreferred = false;             // P < 0.05
};

struct AssayResult {
  core::Weighting Weighting = core::Weighting::None;
  FitStatistics Fit;
  std::optional<ModelComparison> Comparison;  // for a 4PL or a 5PL when both fits are usable
  std::vector<StandardLevel> Standards;       // ascending by nominal concentration
  Acceptance Verdict;
  std::vector<SampleResult> Samples;  // one per name and dilution, in the order of their first well
  std::vector<DilutionSeries> Series;  // names with several dilutions, in the order of the first
};

}  // namespace assay
