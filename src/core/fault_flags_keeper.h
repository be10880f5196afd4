// For code that tests its own results for overflow and invalid operations (the plot, the report):
// whatever fault flags it raises on the way are dropped again, so that the caller's fault check
// sees the flags exactly as they were before the call.
#pragma once

#include <cfenv>

namespace core {

// The flags are written back only when they changed: reading them is cheap, writing them costs
// as much as a division, and a curve's evaluation runs a keeper at every point.
class FaultFlagsKeeper {
 public:
  FaultFlagsKeeper() : m_raised(std::fetestexcept(FE_ALL_EXCEPT)) {}
  ~FaultFlagsKeeper() {
    const int now = std::fetestexcept(FE_ALL_EXCEPT);
    if (now == m_raised) return;
    std::feclearexcept(now & ~m_raised);
    // Raising a flag may raise another with it (an overflow is inexact too).
    std::feraiseexcept(m_raised & ~now);
    if (const int extra = std::fetestexcept(FE_ALL_EXCEPT) & ~m_raised) std::feclearexcept(extra);
  }
  FaultFlagsKeeper(const FaultFlagsKeeper&) = delete;
  FaultFlagsKeeper& operator=(const FaultFlagsKeeper&) = delete;

 private:
  int m_raised;  // the flags raised when the keeper was made
};

}  // namespace core
