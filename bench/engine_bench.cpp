// Speed of one nonlinear fit as the Regress command runs it: a four-parameter logistic standard
// curve, started from the usual margin-based estimates, with the application's bounds, pass
// limit and tolerance. Plate sizes of 24 and 96 wells. The model takes its powers from the
// guarded SafePower, as the catalogue's models do, or from std::pow, which leaves the cost of
// the engine itself.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "bench_data.h"
#include "engine/nonlinear_fit.h"
#include "numeric/fmath.h"
#include "numeric/matrices.h"

namespace {

using numeric::TMatrix;
using numeric::TVector;

long modelCalls = 0;
long derivativeCalls = 0;

using PowerFunc = double (*)(double, double);

double PlainPower(double X, double Y) { return std::pow(X, Y); }

// y = D + (A - D) / (1 + (x / C)^B), (A, B, C, D) = (B[0], B[1], B[2], B[3])
template <PowerFunc Power>
double Logistic4(double X, const TVector& B) {
  ++modelCalls;
  if (std::fabs(X) < 1e-7) {
    return B[1] > 0.0 ? B[0] : B[3];
  }
  const double p = Power(X / B[2], B[1]);
  return B[3] + (B[0] - B[3]) / (1.0 + p);
}

template <PowerFunc Power>
void Logistic4Derivatives(engine::TModelFunc, double X, double, const TVector& B, TVector& D) {
  ++derivativeCalls;
  if (X < 1e-7) {
    const bool rising = B[1] > 0.0;
    D[0] = rising ? 1.0 : 0.0;
    D[1] = 0.0;
    D[2] = 0.0;
    D[3] = rising ? 0.0 : 1.0;
    return;
  }
  const double u = X / B[2];
  const double p = Power(u, B[1]);
  const double q = 1.0 / (1.0 + p);
  const double r = (B[0] - B[3]) * q * q;
  D[0] = q;
  D[1] = -r * p * std::log(u);
  D[2] = r * X / (B[2] * B[2]) * (B[1] * p / u);
  D[3] = 1.0 - q;
}

using Plate = bench::DataSet;

// Asymptotes 5% of the response range beyond the extremes; slope and midpoint from the
// least-squares line through ln x and ln((A - D) / (y - D) - 1).
TVector Estimate(const Plate& plate) {
  const double yMin = numeric::VectorMinimum(plate.Y, 1, plate.N);
  const double yMax = numeric::VectorMaximum(plate.Y, 1, plate.N);
  const double a = yMax + 0.05 * (yMax - yMin);
  const double d = yMin - 0.05 * (yMax - yMin);
  double sx = 0.0;
  double sy = 0.0;
  double sxx = 0.0;
  double sxy = 0.0;
  int k = 0;
  for (int i = 1; i <= plate.N; ++i) {
    if (plate.X[i] > 0.0) {
      const double lx = std::log(plate.X[i]);
      const double ly = std::log((a - d) / (plate.Y[i] - d) - 1.0);
      sx += lx;
      sy += ly;
      sxx += lx * lx;
      sxy += lx * ly;
      ++k;
    }
  }
  const double slope = (sx * sy / k - sxy) / (sx * sx / k - sxx);
  const double intercept = (sy - slope * sx) / k;
  return {a, slope, std::exp(-intercept / slope), d};
}

void BM_FitNonlinear4PL(benchmark::State& state,
                        const std::string& file,
                        engine::TModelFunc model,
                        engine::TModelDerivProc derivatives) {
  const Plate plate = bench::ReadDataSet(file);
  const TVector start = Estimate(plate);
  const TVector bMin(4, -1e6);
  const TVector bMax(4, 1e6);
  TMatrix v;
  numeric::NewMatrix(v, 3, 3);
  TVector b;
  int code = 0;
  long fits = 0;
  modelCalls = 0;
  derivativeCalls = 0;
  for (auto _ : state) {
    b = start;
    code = engine::FitNonlinear(model, derivatives, plate.X, plate.Y, plate.N, 0, 3, 4000, 0.001, b,
                                bMin, bMax, v);
    benchmark::DoNotOptimize(b.data());
    ++fits;
  }
  state.counters["points"] = plate.N;
  state.counters["code"] = code;
  state.counters["objective_evals"] = static_cast<double>(modelCalls) / plate.N / fits;
  state.counters["hessians"] = static_cast<double>(derivativeCalls) / plate.N / fits;
  state.SetLabel("A=" + std::to_string(b[0]) + " B=" + std::to_string(b[1]) +
                 " C=" + std::to_string(b[2]) + " D=" + std::to_string(b[3]));
}
// The floor under a fit: the model values and derivatives that one fit of the plate needs,
// computed in a bare loop. The difference to the fit is the cost of the engine and optimiser.
void BM_ModelWorkOfOneFit(benchmark::State& state,
                          const std::string& file,
                          engine::TModelFunc model,
                          engine::TModelDerivProc derivatives) {
  const Plate plate = bench::ReadDataSet(file);
  TVector b = Estimate(plate);
  const TVector bMin(4, -1e6);
  const TVector bMax(4, 1e6);
  TMatrix v;
  numeric::NewMatrix(v, 3, 3);
  modelCalls = 0;
  derivativeCalls = 0;
  engine::FitNonlinear(model, derivatives, plate.X, plate.Y, plate.N, 0, 3, 4000, 0.001, b, bMin,
                       bMax, v);
  const long evaluations = modelCalls / plate.N;
  const long hessians = derivativeCalls / plate.N;
  TVector d(4);
  for (auto _ : state) {
    double sum = 0.0;
    for (long e = 0; e < evaluations; ++e) {
      for (int i = 1; i <= plate.N; ++i) {
        sum += model(plate.X[i], b);
      }
    }
    for (long h = 0; h < hessians; ++h) {
      for (int i = 1; i <= plate.N; ++i) {
        derivatives(model, plate.X[i], plate.Y[i], b, d);
        sum += d[0];
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK_CAPTURE(BM_FitNonlinear4PL,
                  elisa24,
                  std::string("elisa4pl_3fold_trip.tsv"),
                  Logistic4<numeric::SafePower>,
                  Logistic4Derivatives<numeric::SafePower>)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitNonlinear4PL,
                  plate96,
                  std::string("plate4pl_96.tsv"),
                  Logistic4<numeric::SafePower>,
                  Logistic4Derivatives<numeric::SafePower>)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitNonlinear4PL,
                  elisa24_stdpow,
                  std::string("elisa4pl_3fold_trip.tsv"),
                  Logistic4<PlainPower>,
                  Logistic4Derivatives<PlainPower>)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FitNonlinear4PL,
                  plate96_stdpow,
                  std::string("plate4pl_96.tsv"),
                  Logistic4<PlainPower>,
                  Logistic4Derivatives<PlainPower>)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_CAPTURE(BM_ModelWorkOfOneFit,
                  plate96,
                  std::string("plate4pl_96.tsv"),
                  Logistic4<numeric::SafePower>,
                  Logistic4Derivatives<numeric::SafePower>)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ModelWorkOfOneFit,
                  plate96_stdpow,
                  std::string("plate4pl_96.tsv"),
                  Logistic4<PlainPower>,
                  Logistic4Derivatives<PlainPower>)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
