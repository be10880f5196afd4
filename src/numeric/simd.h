// Vector operations for the batch computations of the models, in GCC's vector extension. A
// kernel is a class with a static member template Run<W> over the width W (doubles per
// operation) that the compiler inlines; RunWidest<Kernel>(arguments) runs the instance for the
// widest registers the processor has: W = 8 compiled for AVX-512, W = 4 for AVX2, W = 2 for plain
// SSE2, so that one binary runs on any x86-64. Every operation is the IEEE operation on each
// lane, rounded as the scalar one is (the build never contracts a multiplication and an addition
// into one). Arrays handed to kernels are padded to a multiple of kMaxLanes.
#pragma once

#include <immintrin.h>
#include <sleef.h>

#include <cstdint>
#include <cstring>

// SLEEF's dispatchers for 256- and 512-bit vectors, which sleef.h declares only when the whole
// file is compiled for AVX or AVX-512 (here only the kernels' wider instances are). On its
// first call each picks SLEEF's variant for the processor (with or without FMA).
extern "C" {
__m256d Sleef_expd4_u10(__m256d);
__m256d Sleef_logd4_u10(__m256d);
__m512d Sleef_expd8_u10(__m512d);
__m512d Sleef_logd8_u10(__m512d);
}

namespace numeric::simd {

inline constexpr int kMaxLanes = 8;

// n rounded up to whole vectors of the widest kind.
constexpr int PaddedLength(int n) { return (n + kMaxLanes - 1) / kMaxLanes * kMaxLanes; }

template <int W>
struct Vector;
template <>
struct Vector<8> {
  typedef double Doubles __attribute__((vector_size(64)));
  typedef int64_t Mask __attribute__((vector_size(64)));
};
template <>
struct Vector<4> {
  typedef double Doubles __attribute__((vector_size(32)));
  typedef int64_t Mask __attribute__((vector_size(32)));
};
template <>
struct Vector<2> {
  typedef double Doubles __attribute__((vector_size(16)));
  typedef int64_t Mask __attribute__((vector_size(16)));
};

template <int W>
using Doubles = typename Vector<W>::Doubles;
template <int W>
using Mask = typename Vector<W>::Mask;  // all bits set (-1) or clear per lane

template <int W>
[[gnu::always_inline]] inline Doubles<W> Load(const double* p) {
  Doubles<W> v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <int W>
[[gnu::always_inline]] inline Mask<W> LoadMask(const int64_t* p) {
  Mask<W> m;
  std::memcpy(&m, p, sizeof m);
  return m;
}

template <int W>
[[gnu::always_inline]] inline void Store(double* p, Doubles<W> v) {
  std::memcpy(p, &v, sizeof v);
}

// x in every lane, bit for bit. Written lane by lane, which the compiler turns into one
// broadcast (an arithmetic form such as x - 0 made it build AVX-512 vectors lane by lane).
template <int W>
[[gnu::always_inline]] inline Doubles<W> Splat(double x) {
  Doubles<W> v;
  for (int k = 0; k < W; ++k) v[k] = x;
  return v;
}

template <int W>
[[gnu::always_inline]] inline Doubles<W> Select(Mask<W> m, Doubles<W> a, Doubles<W> b) {
  return m ? a : b;
}

template <int W>
[[gnu::always_inline]] inline Doubles<W> Abs(Doubles<W> v) {
  Mask<W> bits;
  std::memcpy(&bits, &v, sizeof bits);
  bits &= INT64_MAX;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

template <int W>
[[gnu::always_inline]] inline Doubles<W> Max(Doubles<W> a, Doubles<W> b) {
  return a > b ? a : b;
}

template <int W>
[[gnu::always_inline]] inline bool Any(Mask<W> m) {
  int64_t any = 0;
  for (int k = 0; k < W; ++k) any |= m[k];
  return any != 0;
}

// e^v and ln v, accurate to 1 ulp (SLEEF), on the domains where they raise no fault flag:
// |v| <= kExpLimit for Exp, positive normal v up to kLogLimit for Log (above 2^960 SLEEF's
// logarithm raises the overflow flag).
inline constexpr double kExpLimit = 700.0;
inline constexpr double kLogLimit = 0x1p900;

template <int W>
[[gnu::always_inline]] inline Doubles<W> Exp(Doubles<W> v) {
  if constexpr (W == 8) return Doubles<W>(Sleef_expd8_u10(__m512d(v)));
  if constexpr (W == 4) return Doubles<W>(Sleef_expd4_u10(__m256d(v)));
  if constexpr (W == 2) return Doubles<W>(Sleef_expd2_u10(__m128d(v)));
}

template <int W>
[[gnu::always_inline]] inline Doubles<W> Log(Doubles<W> v) {
  if constexpr (W == 8) return Doubles<W>(Sleef_logd8_u10(__m512d(v)));
  if constexpr (W == 4) return Doubles<W>(Sleef_logd4_u10(__m256d(v)));
  if constexpr (W == 2) return Doubles<W>(Sleef_logd2_u10(__m128d(v)));
}

// The kernel is a class, not a class template: GCC gives an instance of a template over a class
// template from an unnamed namespace external linkage, so that kernels of the same name in two
// files would be merged into one.
// AVX-512 with its DQ extension, which turns the comparisons' mask registers back into vectors
// (without it the compiler tests lane by lane).
template <typename Kernel, typename... Args>
__attribute__((target("avx512f,avx512dq"))) auto Run8(Args... args) {
  return Kernel::template Run<8>(args...);
}

template <typename Kernel, typename... Args>
__attribute__((target("avx2"))) auto Run4(Args... args) {
  return Kernel::template Run<4>(args...);
}

template <typename Kernel, typename... Args>
auto Run2(Args... args) {
  return Kernel::template Run<2>(args...);
}

// The widest vectors the processor and the system run: the width of the instance RunWidest
// picks.
int WidestLanes();

template <typename Kernel, typename... Args>
auto RunWidest(Args... args) {
  switch (WidestLanes()) {
    case 8:
      return Run8<Kernel>(args...);
    case 4:
      return Run4<Kernel>(args...);
    default:
      return Run2<Kernel>(args...);
  }
}

// Makes the vector exponential and logarithm ready for use on every thread: the first call (any
// thread) picks their variants, later calls return at once. Call it before kernels run on
// threads that may start at the same time.
void PrepareVectorMath();

}  // namespace numeric::simd
