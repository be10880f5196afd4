// Whether a fit met its tolerance. The catalogue's result codes from -1 up (0, or a singular
// matrix at the last step) count as converged; below -1 (the damping grew too large, the
// iteration limit) the fit did not converge, and its curve is still drawn and reported with a
// notice. The spline and the logit-log line always converge (their result is 0).
#pragma once

namespace core {

// The result of a nonlinear fit whose minimiser converged to a curve that cannot be used
// (fit_usability.h): a parameter outside the model's domain, a curve that is not finite at a
// fitted point, or a point that is not stationary. It counts as not converged.
inline constexpr int kUnusableCurveResult = -4;

inline bool Converged(int fitResult) { return fitResult >= -1; }

}  // namespace core
