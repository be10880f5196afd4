// Arithmetic faults: an invalid operation, a division by zero or an overflow abandons the
// computation in progress. The hardware traps of the original platform are emulated with the
// IEEE exception flags: a computation clears them on entry and tests them at the points where a
// fault is caught, turning a raised flag into ArithmeticFault. Underflow and inexact results are
// not faults.
#pragma once

#include <xmmintrin.h>

#include <stdexcept>
#include <type_traits>

namespace numeric {

class ArithmeticFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Clears the invalid, divide-by-zero and overflow flags.
void ClearFaultFlags();
// True when one of the three fault flags is raised.
bool FaultFlagsRaised();
// Throws ArithmeticFault when a fault flag is raised (and clears the flags before throwing).
void ThrowIfFaulted();

// Watches a computation that must raise no fault flag, such as a vectorised path that stands in
// for a scalar one and is only taken where the scalar one raises none either. TakeNewFaults()
// tells whether the computation since construction raised a fault flag that was not raised
// before, and lowers such flags again: the caller then drops what the computation gave and
// takes the scalar path, with the flags as they were. Flags raised before stay raised. Reads
// the SSE control and status register only, which is where SSE and AVX arithmetic (all that
// vectorised code does) raise their flags; cheap enough for every evaluation of an objective.
class FaultFlagsWatch {
 public:
  FaultFlagsWatch() : m_before(_mm_getcsr()) {}

  bool TakeNewFaults() {
    const unsigned now = _mm_getcsr();
    const unsigned raised = now & ~m_before & kFlags;
    if (raised == 0) return false;
    _mm_setcsr(now & ~raised);
    return true;
  }

 private:
  static constexpr unsigned kFlags = _MM_EXCEPT_INVALID | _MM_EXCEPT_DIV_ZERO | _MM_EXCEPT_OVERFLOW;
  unsigned m_before;
};

// Runs f with the flags cleared and throws ArithmeticFault when f left a fault flag raised.
template <typename F>
decltype(auto) RunGuarded(F&& f) {
  ClearFaultFlags();
  if constexpr (std::is_void_v<decltype(f())>) {
    f();
    ThrowIfFaulted();
  } else {
    decltype(auto) result = f();
    ThrowIfFaulted();
    return result;
  }
}

}  // namespace numeric
