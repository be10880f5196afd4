#include "numeric/arithmetic_fault.h"

#include <cfenv>

namespace numeric {

namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

const char* FaultDescription(int raised) {
  // Several flags can be raised together; division by zero is reported first, overflow last.
  if (raised & FE_DIVBYZERO) return "arithmetic fault: division by zero";
  if (raised & FE_INVALID) return "arithmetic fault: invalid floating-point operation";
  return "arithmetic fault: floating-point overflow";
}

}  // namespace

// Reading the flags costs little; rewriting them (the x87 environment with the SSE control word)
// costs as much as a division, and the guarded code runs it around every evaluation of a curve.
void ClearFaultFlags() {
  if (std::fetestexcept(kFaultFlags) != 0) std::feclearexcept(kFaultFlags);
}

bool FaultFlagsRaised() { return std::fetestexcept(kFaultFlags) != 0; }

void ThrowIfFaulted() {
  const int raised = std::fetestexcept(kFaultFlags);
  if (raised == 0) return;
  // Lowered before the throw, so the next test does not report this fault again.
  std::feclearexcept(kFaultFlags);
  throw ArithmeticFault(FaultDescription(raised));
}

}  // namespace numeric
