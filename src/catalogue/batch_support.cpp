#include "catalogue/batch_support.h"

#include <cfloat>
#include <cmath>

namespace catalogue::batch {

namespace {

struct Exps {
  template <int W>
  [[gnu::always_inline]] static void Run(double* v, int padded) {
    for (int i = 0; i < padded; i += W) simd::Store<W>(v + i, simd::Exp<W>(simd::Load<W>(v + i)));
  }
};

struct Logs {
  template <int W>
  [[gnu::always_inline]] static void Run(double* v, int padded) {
    for (int i = 0; i < padded; i += W) simd::Store<W>(v + i, simd::Log<W>(simd::Load<W>(v + i)));
  }
};

struct PowerExponentLanes {
  template <int W>
  [[gnu::always_inline]] static bool Run(const int64_t* lanes,
                                         const double* lnX,
                                         int padded,
                                         double lnBase,
                                         double exponent,
                                         bool baseOverX,
                                         double* lnU,
                                         double* t) {
    const auto base = simd::Splat<W>(lnBase);
    const auto e = simd::Splat<W>(exponent);
    const auto limit = simd::Splat<W>(kExponentLimit);
    const auto zero = simd::Splat<W>(0.0);
    simd::Mask<W> outside{};
    for (int i = 0; i < padded; i += W) {
      const auto marked = simd::LoadMask<W>(lanes + i);
      const auto x = simd::Load<W>(lnX + i);
      const auto u = simd::Select<W>(marked, baseOverX ? base - x : x - base, zero);
      const auto v = e * u;
      outside |= marked & ((simd::Abs<W>(u) > limit) | (simd::Abs<W>(v) > limit));
      simd::Store<W>(lnU + i, u);
      simd::Store<W>(t + i, v);
    }
    return !simd::Any<W>(outside);
  }
};

struct ScaledExponentLanes {
  template <int W>
  [[gnu::always_inline]] static bool Run(
      const int64_t* lanes, int padded, double exponent, const double* l, double* t) {
    const auto e = simd::Splat<W>(exponent);
    const auto limit = simd::Splat<W>(kExponentLimit);
    const auto zero = simd::Splat<W>(0.0);
    simd::Mask<W> outside{};
    for (int i = 0; i < padded; i += W) {
      const auto marked = simd::LoadMask<W>(lanes + i);
      const auto v = simd::Select<W>(marked, e * simd::Load<W>(l + i), zero);
      outside |= marked & (simd::Abs<W>(v) > limit);
      simd::Store<W>(t + i, v);
    }
    return !simd::Any<W>(outside);
  }
};

struct LinearExponentLanes {
  template <int W>
  [[gnu::always_inline]] static bool Run(
      const int64_t* lanes, const double* x, int padded, double scale, double offset, double* t) {
    const auto a = simd::Splat<W>(scale);
    const auto b = simd::Splat<W>(offset);
    const auto limit = simd::Splat<W>(kExponentLimit);
    const auto zero = simd::Splat<W>(0.0);
    simd::Mask<W> outside{};
    for (int i = 0; i < padded; i += W) {
      const auto marked = simd::LoadMask<W>(lanes + i);
      const auto v = simd::Select<W>(marked, a * simd::Load<W>(x + i) + b, zero);
      outside |= marked & (simd::Abs<W>(v) > limit);
      simd::Store<W>(t + i, v);
    }
    return !simd::Any<W>(outside);
  }
};

}  // namespace

bool Within(double V, double Limit) { return std::islessequal(std::fabs(V), Limit); }

bool ParametersWithin(const TVector& B, int Lb, int Ub) {
  for (int k = Lb; k <= Ub; ++k) {
    if (!Within(B[k], kParameterLimit)) return false;
  }
  return true;
}

bool UsableBase(double C) {
  return std::isgreaterequal(C, kSmallestBase) && std::islessequal(C, kParameterLimit);
}

// The test SafePower makes for its integral branch, on an exponent that is finite here.
bool GeneralPowerExponent(double Y) {
  return Within(Y, kParameterLimit) && Y != static_cast<int32_t>(Y);
}

bool MarkLanesWithLogs(BatchPoints& Points, bool (*Allowed)(double), bool (*Marked)(double)) {
  for (int i = 0; i < Points.N; ++i) {
    const double x = Points.X[i];
    if (!Allowed(x)) return false;
    if (Marked(x)) {
      if (!(x >= DBL_MIN)) return false;
      Points.Lanes[i] = kGeneralLane;
      Points.LnX[i] = x;
    } else {
      Points.LnX[i] = 1.0;
    }
  }
  // The padding and the unmarked lanes hold 1, whose logarithm is 0.
  for (int i = Points.N; i < Points.Padded; ++i) Points.LnX[i] = 1.0;
  LogInPlace(Points.LnX.data(), Points.Padded);
  return true;
}

bool PowerExponents(const BatchPoints& Points,
                    double LnBase,
                    double Exponent,
                    bool BaseOverX,
                    double* LnU,
                    double* T) {
  return simd::RunWidest<PowerExponentLanes>(Points.Lanes.data(), Points.LnX.data(), Points.Padded,
                                             LnBase, Exponent, BaseOverX, LnU, T);
}

bool ScaledExponents(const BatchPoints& Points, double Exponent, const double* L, double* T) {
  return simd::RunWidest<ScaledExponentLanes>(Points.Lanes.data(), Points.Padded, Exponent, L, T);
}

bool LinearExponents(const BatchPoints& Points, double Scale, double Offset, double* T) {
  return simd::RunWidest<LinearExponentLanes>(Points.Lanes.data(), Points.X.data(), Points.Padded,
                                              Scale, Offset, T);
}

void ExpInPlace(double* V, int Padded) { simd::RunWidest<Exps>(V, Padded); }

void LogInPlace(double* V, int Padded) { simd::RunWidest<Logs>(V, Padded); }

bool MarkAllLanes(BatchPoints& Points) {
  for (int i = 0; i < Points.N; ++i) Points.Lanes[i] = kGeneralLane;
  return true;
}

}  // namespace catalogue::batch
