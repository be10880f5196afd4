// What the models' batch computations (engine/model_batch.h) share: the domain in which they
// stand in for the per-point functions, the per-fit logarithms of X, and the vector pieces of
// their kernels (numeric/simd.h): guarded exponentials and the powers (X / C)^B taken as
// e^(B (ln X - ln C)).
#pragma once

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

// For each marked lane i: LnU[i] = ln X[i] - LnBase, or LnBase - ln X[i] when BaseOverX (the
// power (Base / X)^Exponent), and T[i] = Exponent * LnU[i]; 0 at the other lanes. False when a
// marked lane has |LnU| or |T| beyond kExponentLimit (then X / Base, or its power, is near the
// ends of the doubles and the per-point power may take a fallback).
bool PowerExponents(const BatchPoints& Points,
                    double LnBase,
                    double Exponent,
                    bool BaseOverX,
                    double* LnU,
                    double* T);
// T[i] = Exponent * L[i] at the marked lanes, 0 elsewhere; false when a marked |T| exceeds
// kExponentLimit.
bool ScaledExponents(const BatchPoints& Points, double Exponent, const double* L, double* T);
// T[i] = Scale * X[i] + Offset at the marked lanes, in that order of operations, 0 elsewhere;
// false when a marked |T| exceeds kExponentLimit.
bool LinearExponents(const BatchPoints& Points, double Scale, double Offset, double* T);

// V := e^V over the padded lanes, each within kExponentLimit (the exponent functions above
// leave them so). The passes are separate loops: a call of the vector exponential from a loop
// that keeps many vectors live would spill them around every call.
void ExpInPlace(double* V, int Padded);
// V := ln V over the padded lanes, each a positive normal number.
void LogInPlace(double* V, int Padded);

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
  const auto within = (Largest <= simd::Splat<W>(kIntermediateLimit)) &
                      (LargestResult <= simd::Splat<W>(ResultLimit));
  return !simd::Any<W>(~within);
}

}  // namespace catalogue::batch
