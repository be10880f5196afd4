#include "numeric/simd.h"

#include <sys/platform/x86.h>

namespace numeric::simd {

namespace {

// What the C library found when the process started (the processor's features and the state the
// system saves for them), rather than the compiler's own detection, which would query the
// processor again at every start: in a virtual machine each query traps to the host.
int DetectWidestLanes() {
  if (CPU_FEATURE_ACTIVE(AVX512F) && CPU_FEATURE_ACTIVE(AVX512DQ)) return 8;
  if (CPU_FEATURE_ACTIVE(AVX2)) return 4;
  return 2;
}

struct FirstCalls {
  template <int W>
  [[gnu::always_inline]] static double Run() {
    const Doubles<W> one = Splat<W>(1.0);
    return Exp<W>(one)[0] + Log<W>(one)[0];
  }
};

}  // namespace

int WidestLanes() {
  static const int lanes = DetectWidestLanes();
  return lanes;
}

// SLEEF's dispatchers choose their variant on their first call and keep it in a plain pointer.
// Their first calls here happen under the guard of a function-local static, so that the store
// happens before any call of another thread, which passes the same guard first: fits running on
// several threads then only read those pointers.
void PrepareVectorMath() {
  static const double prepared = RunWidest<FirstCalls>();
  (void)prepared;
}

}  // namespace numeric::simd
