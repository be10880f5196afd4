#include "assay/student_t.h"

#include <boost/math/distributions/students_t.hpp>

#include "core/fault_flags_keeper.h"

namespace assay {

double StudentTQuantile(double p, int dof) {
  // Boost's series may raise the inexact or underflow flags, and overflow on the way in its
  // tails; the caller's fault checks must not see them.
  core::FaultFlagsKeeper keeper;
  const boost::math::students_t_distribution<double> distribution(dof);
  return boost::math::quantile(distribution, p);
}

}  // namespace assay
