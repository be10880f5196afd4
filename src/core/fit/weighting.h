// Weighted least squares: each point's squared residual counts w times, w formed from the point's
// own observed values. Weighting is a property of the fit, like the curve type: the curve, the
// lists, the report and the assay results all follow the weighted fit.
#pragma once

#include <QString>
#include <optional>

namespace core {

enum class Weighting {
  None,       // w = 1
  InverseY,   // w = 1 / y
  InverseY2,  // w = 1 / y^2
  InverseX,   // w = 1 / x
  InverseX2,  // w = 1 / x^2
};

inline constexpr Weighting kWeightings[] = {Weighting::None, Weighting::InverseY,
                                            Weighting::InverseY2, Weighting::InverseX,
                                            Weighting::InverseX2};

// The weight of a point with the values (x, y) that the fit sees; nothing when the value it
// divides by is not positive or the weight is not finite. Raises no fault flag.
std::optional<double> PointWeight(Weighting weighting, double x, double y);
// The same weight for a caller that keeps the fault flags itself (one keeper around many
// weights): the flags that a reciprocal which overflows or vanishes raises are left raised, and
// only where there is no weight.
std::optional<double> PointWeightInKeeper(Weighting weighting, double x, double y);

// True for the weightings formed from x.
bool WeightsFromX(Weighting weighting);

// "none", "1/y", "1/y2", "1/x", "1/x2": the command line's and the JSON's names.
QString WeightingName(Weighting weighting);
std::optional<Weighting> WeightingFromName(const QString& name);
// "1/Y", "1/Y²", …, "无" for none: the captions of messages and reports.
QString WeightingCaption(Weighting weighting);

}  // namespace core
