/*
 * Decides whether a fit can be computed in batch and prepares its lanes. The parameter checks are
 * pure tests, while the two marking functions write into the BatchPoints they receive. A false
 * result may leave lanes and LnX partly filled, so they must not be used then.
 */
#include "catalogue/batch_support.h"

#include <cfloat>
#include <cmath>

namespace catalogue::batch {

namespace {

struct Logs {
  template <int W>
  [[gnu::always_inline]] static void Run(double* v, int padded) {
    LogInPlace<W>(v, padded);
  }
};

}  // namespace

bool Within(double V, double Limit) { return std::islessequal(std::fabs(V), Limit); }

bool ParametersWithin(const TVector& B, int Lb, int Ub) {
  for (int k = Lb; k <= Ub; ++k) {
    if (!Within(B[k], kParameterLimit)) return false;
  }
  return true;
}

bool UsableBase(double C) {
  return std::isgreaterequal(C, kSmallestBase) && std::islessequal(C, kParameterLimit);
}

// The test SafePower makes for its integral branch (the bound keeps the conversion defined).
bool GeneralPowerExponent(double Y) {
  // This also stops a NaN before the ordinary comparisons below. Here 2 gives false and 2.5 true;
  // 3e9, though whole, gives true because it is beyond the int32 range.
  if (!Within(Y, kParameterLimit)) return false;
  return !(std::fabs(Y) < 2147483647.0 && Y == static_cast<int32_t>(Y));
}

bool MarkLanesWithLogs(BatchPoints& Points, bool (*Allowed)(double), bool (*Marked)(double)) {
  for (int i = 0; i < Points.N; ++i) {
    const double x = Points.X[i];
    if (!Allowed(x)) return false;
    if (Marked(x)) {
      if (!(x >= DBL_MIN)) return false;
      Points.Lanes[i] = kGeneralLane;
      Points.LnX[i] = x;
    } else {
      // Lanes[i] is not written here, so it must arrive unmarked.
      Points.LnX[i] = 1.0;
    }
  }
  // The padding and the unmarked lanes hold 1, whose logarithm is 0.
  for (int i = Points.N; i < Points.Padded; ++i) Points.LnX[i] = 1.0;
  simd::RunWidest<Logs>(Points.LnX.data(), Points.Padded);
  return true;
}

bool MarkAllLanes(BatchPoints& Points) {
  for (int i = 0; i < Points.N; ++i) Points.Lanes[i] = kGeneralLane;
  return true;
}

}  // namespace catalogue::batch
