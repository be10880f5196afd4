// What the models' batch computations (engine/model_batch.h) share: the domain in which they
// stand in for the per-point functions, the per-fit logarithms of X, and the vector pieces of
// their kernels (numeric/simd.h): guarded exponentials and the powers (X / C)^B taken as
// e^(B (ln X - ln C)).
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/model_batch.h"
#include "numeric/matrices.h"
#include "numeric/simd.h"

namespace catalogue::batch {

using engine::BatchPoints;
using numeric::TVector;
namespace simd = numeric::simd;

// Parameters within this magnitude, and bases of powers at least kSmallestBase, keep the
// intermediate quantities of the models far from overflow. Fits stay far inside (the
// application bounds every parameter by 1e6); elsewhere the batch declines.
inline constexpr double kParameterLimit = 1e10;
inline constexpr double kSmallestBase = 1e-10;
// Exponents of e within this bound give normal numbers well inside the domains of the vector
// exponential and logarithm (e^600 < 2^900, so that ln(1 + e^t) is also in range), and the
// guarded per-point functions, whose limits are the logarithms of the largest and of the
// smallest normal double (about +-708), take their exp branch for them too, also when they round
// the exponent differently.
inline constexpr double kExponentLimit = 600.0;
static_assert(kExponentLimit <= simd::kExpLimit);
// An intermediate quantity below this in magnitude is far below the overflow threshold, also as
// the per-point computation rounds it.
inline constexpr double kIntermediateLimit = 0x1p1000;

// The mark of the lanes where a model's general formula applies (engine::BatchPoints::Lanes).
inline constexpr int64_t kGeneralLane = -1;

// |V| <= Limit, without raising the invalid flag for a NaN.
bool Within(double V, double Limit);
// Every B[k], Lb <= k <= Ub, within kParameterLimit.
bool ParametersWithin(const TVector& B, int Lb, int Ub);
// A base of a power from kSmallestBase to kParameterLimit.
bool UsableBase(double C);
// SafePower(X, Y) takes its general branch e^(Y ln X) for every positive X: Y is within
// kParameterLimit and not integral (an integral exponent goes to the repeated multiplication).
bool GeneralPowerExponent(double Y);

// Once per fit: marks the lanes of the points where Marked(X) holds, and sets LnX = ln X there
// (X must be a positive normal number there). False when a point fails Allowed(X), or a marked
// X is not a positive normal number: then the fit goes point by point.
bool MarkLanesWithLogs(BatchPoints& Points, bool (*Allowed)(double), bool (*Marked)(double));
// Once per fit: marks the lanes of all points (for models without a power of X).
bool MarkAllLanes(BatchPoints& Points);

// True when every lane of Largest is within kExponentLimit (a NaN gives false). The passes
// below keep the largest magnitude of their lanes and compare once at the end: besides being
// cheaper, a second comparison in the same loop makes the compiler test AVX-512 lanes one by one.
template <int W>
[[gnu::always_inline]] inline bool WithinExponentLimit(simd::Doubles<W> Largest) {
  return !simd::Any<W>(~(Largest <= simd::Splat<W>(kExponentLimit)));
}

// The passes that the models' kernels (class templates with a Run<W>, numeric/simd.h) are made
// of, each a loop over the padded lanes. A kernel is one call per evaluation that runs its
// passes in turn: the vector exponential and logarithm get loops of their own, as a call from a
// loop that keeps many vectors live would spill them around every call.

// For each marked lane i: LnU[i] = ln X[i] - LnBase, or LnBase - ln X[i] when BaseOverX (the
// power (Base / X)^Exponent), and T[i] = Exponent * LnU[i]; 0 at the other lanes. False when a
// marked lane has |LnU| or |T| beyond kExponentLimit (then X / Base, or its power, is near the
// ends of the doubles and the per-point power may take a fallback).
template <int W>
[[gnu::always_inline]] inline bool PowerExponents(const BatchPoints& Points,
                                                  double LnBase,
                                                  double Exponent,
                                                  bool BaseOverX,
                                                  double* LnU,
                                                  double* T) {
  const auto base = simd::Splat<W>(LnBase);
  const auto e = simd::Splat<W>(Exponent);
  const auto zero = simd::Splat<W>(0.0);
  auto largest = zero;
  for (int i = 0; i < Points.Padded; i += W) {
    const auto marked = simd::LoadMask<W>(Points.Lanes.data() + i);
    const auto x = simd::Load<W>(Points.LnX.data() + i);
    const auto u = simd::Select<W>(marked, BaseOverX ? base - x : x - base, zero);
    const auto v = e * u;
    largest = simd::Max<W>(largest, simd::Max<W>(simd::Abs<W>(u), simd::Abs<W>(v)));
    simd::Store<W>(LnU + i, u);
    simd::Store<W>(T + i, v);
  }
  return WithinExponentLimit<W>(largest);
}

// T[i] = Exponent * L[i] at the marked lanes, 0 elsewhere; false when a marked |T| exceeds
// kExponentLimit.
template <int W>
[[gnu::always_inline]] inline bool ScaledExponents(const BatchPoints& Points,
                                                   double Exponent,
                                                   const double* L,
                                                   double* T) {
  const auto e = simd::Splat<W>(Exponent);
  const auto zero = simd::Splat<W>(0.0);
  auto largest = zero;
  for (int i = 0; i < Points.Padded; i += W) {
    const auto marked = simd::LoadMask<W>(Points.Lanes.data() + i);
    const auto v = simd::Select<W>(marked, e * simd::Load<W>(L + i), zero);
    largest = simd::Max<W>(largest, simd::Abs<W>(v));
    simd::Store<W>(T + i, v);
  }
  return WithinExponentLimit<W>(largest);
}

// T[i] = Scale * X[i] + Offset at the marked lanes, in that order of operations, 0 elsewhere;
// false when a marked |T| exceeds kExponentLimit.
template <int W>
[[gnu::always_inline]] inline bool LinearExponents(const BatchPoints& Points,
                                                   double Scale,
                                                   double Offset,
                                                   double* T) {
  const auto a = simd::Splat<W>(Scale);
  const auto b = simd::Splat<W>(Offset);
  const auto zero = simd::Splat<W>(0.0);
  auto largest = zero;
  for (int i = 0; i < Points.Padded; i += W) {
    const auto marked = simd::LoadMask<W>(Points.Lanes.data() + i);
    const auto v = simd::Select<W>(marked, a * simd::Load<W>(Points.X.data() + i) + b, zero);
    largest = simd::Max<W>(largest, simd::Abs<W>(v));
    simd::Store<W>(T + i, v);
  }
  return WithinExponentLimit<W>(largest);
}

// V := e^V over the padded lanes, each within kExponentLimit (the exponent passes leave them
// so when they succeed).
template <int W>
[[gnu::always_inline]] inline void ExpInPlace(double* V, int Padded) {
  for (int i = 0; i < Padded; i += W) simd::Store<W>(V + i, simd::Exp<W>(simd::Load<W>(V + i)));
}

// V := ln V over the padded lanes, each a positive normal number up to simd::kLogLimit.
template <int W>
[[gnu::always_inline]] inline void LogInPlace(double* V, int Padded) {
  for (int i = 0; i < Padded; i += W) simd::Store<W>(V + i, simd::Log<W>(simd::Load<W>(V + i)));
}

// V := 1 + V, or 1 / (1 + V), over the padded lanes, into Out (which may be V).
template <int W>
[[gnu::always_inline]] inline void OnePlus(const double* V,
                                           double* Out,
                                           int Padded,
                                           bool Reciprocal) {
  const auto one = simd::Splat<W>(1.0);
  for (int i = 0; i < Padded; i += W) {
    const auto s = one + simd::Load<W>(V + i);
    simd::Store<W>(Out + i, Reciprocal ? one / s : s);
  }
}

// P = (X / Base)^Exponent, or (Base / X)^Exponent when BaseOverX, at the marked lanes (1
// elsewhere), with its logarithm in LnU (PowerExponents); false where a power leaves the range
// of the guarded one. Base is a positive normal number.
template <int W>
[[gnu::always_inline]] inline bool Powers(const BatchPoints& Points,
                                          double Base,
                                          double Exponent,
                                          bool BaseOverX,
                                          double* LnU,
                                          double* P) {
  if (!PowerExponents<W>(Points, std::log(Base), Exponent, BaseOverX, LnU, P)) return false;
  ExpInPlace<W>(P, Points.Padded);
  return true;
}

// Keeps the largest magnitude seen in Largest.
template <int W>
[[gnu::always_inline]] inline void Track(simd::Doubles<W>& Largest, simd::Doubles<W> V) {
  Largest = simd::Max<W>(Largest, simd::Abs<W>(V));
}

// True when every lane of Largest is within kIntermediateLimit and every lane of LargestResult
// within ResultLimit (a NaN gives false).
template <int W>
[[gnu::always_inline]] inline bool Bounded(simd::Doubles<W> Largest,
                                           simd::Doubles<W> LargestResult,
                                           double ResultLimit) {
  return !simd::Any<W>(~(Largest <= simd::Splat<W>(kIntermediateLimit))) &&
         !simd::Any<W>(~(LargestResult <= simd::Splat<W>(ResultLimit)));
}

}  // namespace catalogue::batch
