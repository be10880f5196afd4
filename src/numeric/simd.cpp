#include "numeric/simd.h"

namespace numeric::simd {

namespace {

struct FirstCalls {
  template <int W>
  [[gnu::always_inline]] static double Run() {
    const Doubles<W> one = Splat<W>(1.0);
    return Exp<W>(one)[0] + Log<W>(one)[0];
  }
};

}  // namespace

// SLEEF's dispatchers choose their variant on their first call and keep it in a plain pointer.
// Their first calls here happen under the guard of a function-local static, so that the store
// happens before any call of another thread, which passes the same guard first: fits running on
// several threads then only read those pointers.
void PrepareVectorMath() {
  static const double prepared = RunWidest<FirstCalls>();
  (void)prepared;
}

}  // namespace numeric::simd
