// Whether a fit met its tolerance. The catalogue's result codes from -1 up (0, or a singular
// matrix at the last step) count as converged; below -1 (the damping grew too large, the
// iteration limit) the fit did not converge, and its curve is still drawn and reported with a
// notice. The spline and the logit-log line always converge (their result is 0).
#pragma once

namespace core {

inline bool Converged(int fitResult) { return fitResult >= -1; }

}  // namespace core
