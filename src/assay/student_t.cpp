#include "assay/student_t.h"

#include <boost/math/distributions/students_t.hpp>

#include "core/fault_flags_keeper.h"

namespace assay {

namespace {

// The last quantile this thread computed: the plates of a day share their degrees of freedom,
// and Boost's series costs more than the rest of a plate's statistics.
struct LastQuantile {
  double P = 0;
  int Dof = 0;  // 0: none yet
  double Value = 0;
};

thread_local LastQuantile g_last;

}  // namespace

double StudentTQuantile(double p, int dof) {
  if (g_last.Dof == dof && g_last.P == p) return g_last.Value;
  // Boost's series may raise the inexact or underflow flags, and overflow on the way in its
  // tails; the caller's fault checks must not see them.
  core::FaultFlagsKeeper keeper;
  const boost::math::students_t_distribution<double> distribution(dof);
  const double value = boost::math::quantile(distribution, p);
  g_last = {p, dof, value};
  return value;
}

}  // namespace assay
