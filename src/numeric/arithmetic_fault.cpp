#include "numeric/arithmetic_fault.h"

#include <xmmintrin.h>

#include <cfenv>

namespace numeric {

namespace {

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;
// The same flags in the SSE control and status register (MXCSR).
constexpr unsigned kSseFaultFlags = _MM_EXCEPT_INVALID | _MM_EXCEPT_DIV_ZERO | _MM_EXCEPT_OVERFLOW;

const char* FaultDescription(int raised) {
  if (raised & FE_DIVBYZERO) return "arithmetic fault: division by zero";
  if (raised & FE_INVALID) return "arithmetic fault: invalid floating-point operation";
  return "arithmetic fault: floating-point overflow";
}

}  // namespace

void ClearFaultFlags() { std::feclearexcept(kFaultFlags); }

bool FaultFlagsRaised() { return std::fetestexcept(kFaultFlags) != 0; }

FaultFlagsWatch::FaultFlagsWatch() : m_before(_mm_getcsr()) {}

bool FaultFlagsWatch::TakeNewFaults() {
  const unsigned now = _mm_getcsr();
  const unsigned raised = now & ~m_before & kSseFaultFlags;
  if (raised == 0) return false;
  _mm_setcsr(now & ~raised);
  return true;
}

void ThrowIfFaulted() {
  const int raised = std::fetestexcept(kFaultFlags);
  if (raised == 0) return;
  std::feclearexcept(kFaultFlags);
  throw ArithmeticFault(FaultDescription(raised));
}

}  // namespace numeric
