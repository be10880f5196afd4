// For code that tests its own results for overflow and invalid operations (the plot, the report):
// whatever fault flags it raises on the way are dropped again, so that the caller's fault check
// sees the flags exactly as they were before the call.
#pragma once

#include <cfenv>

namespace core {

class FaultFlagsKeeper {
 public:
  FaultFlagsKeeper() { std::fegetexceptflag(&m_saved, FE_ALL_EXCEPT); }
  ~FaultFlagsKeeper() { std::fesetexceptflag(&m_saved, FE_ALL_EXCEPT); }
  FaultFlagsKeeper(const FaultFlagsKeeper&) = delete;
  FaultFlagsKeeper& operator=(const FaultFlagsKeeper&) = delete;

 private:
  std::fexcept_t m_saved;
};

}  // namespace core
