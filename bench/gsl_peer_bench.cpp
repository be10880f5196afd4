// Our catalogue fits beside GSL's Levenberg-Marquardt (gsl_multifit_nlinear, trust region "lm",
// analytic Jacobian) on the same bench data, timed in one loop that alternates them in batches,
// so that all see the same load. Both start from the values of our estimate step (for the 5PL
// this matters: GSL's usual start finds a worse minimum) and neither is timed for them; ours is
// the nonlinear fit as the Regress command runs it (BM_FitSelectedModel times it with the
// estimate). GSL has its workspace allocated outside the loop and runs in two settings:
//   gsl    as its manual's example runs it: default parameters (QR), xtol = gtol = 1e-8;
//   tuned  its fastest settings that still reach our residual sum of squares to 1e-10 on these
//          data: Cholesky, xtol = 1e-4, gtol = 1e-6 (GSL then stops after about four steps).
//
// A fourth fitter in the loop is ours point by point: the same fit without the models' batches,
// that is with the per-point arithmetic the batches stand in for.
//
// For the five-parameter logistic two more of ours run in the loop: the single fit as the
// Regress command ran it before the 5PL had its starts (estimate step and fit), and the whole 5PL
// fit with its starts as it runs now (core::FitCatalogueCurve: the estimate's fit, the 4PL fit,
// the fits from its solution and its mirror, the polish where one is due).
//
// Counters per data set: ours_us, gsl_us, tuned_us and perpoint_us (mean CPU time of one fit),
// ratio = ours / gsl, ratio_tuned = ours / tuned, perpoint_ratio = perpoint / gsl; for the 5PL
// single_us and starts_us, starts_ratio = starts / single and starts_vs_gsl = starts / gsl,
// and the start that won (0 estimate, 1 fourPl, 2 fourPlMirror); rss_rel_diff =
// (ours - GSL's) / ours of the final residual sums of squares (GSL as documented;
// rss_rel_diff_tuned for the tuned setting), the result codes and GSL's iteration count.
#include <benchmark/benchmark.h>
#include <gsl/gsl_blas.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_multifit_nlinear.h>
#include <time.h>

#include <cmath>
#include <string>
#include <vector>

#include "bench_data.h"
#include "catalogue/models.h"
#include "core/fit/five_pl_starts.h"
#include "engine/nonlinear_fit_state.h"
#include "numeric/matrices.h"

namespace {

using numeric::TMatrix;
using numeric::TVector;

// The models as a GSL user writes them: plain <cmath>, value and gradient at one point. A power
// of a non-positive base counts as 0, as in our models: a trial step that takes the midpoint
// below 0 then gives a finite residual that the trust region rejects, instead of NaNs.
double Power(double base, double exponent) { return base > 0 ? std::pow(base, exponent) : 0.0; }

struct FourParameterLogistic {
  static constexpr int kParams = 4;
  static double Value(double x, const double* b) {
    if (x < 1e-7) return b[1] > 0 ? b[0] : b[3];
    return b[3] + (b[0] - b[3]) / (1 + Power(x / b[2], b[1]));
  }
  static void Gradient(double x, const double* b, double* g) {
    if (x < 1e-7) {
      const bool rising = b[1] > 0;
      g[0] = rising, g[1] = 0, g[2] = 0, g[3] = !rising;
      return;
    }
    const double u = x / b[2];
    const double p = Power(u, b[1]);
    const double q = 1 / (1 + p);
    const double r = (b[0] - b[3]) * q * q * p;
    g[0] = q;
    g[1] = -r * std::log(u);
    g[2] = r * b[1] / b[2];
    g[3] = 1 - q;
  }
};

struct FiveParameterLogistic {
  static constexpr int kParams = 5;
  static double Value(double x, const double* b) {
    if (x < 1e-7) return b[1] > 0 ? b[0] : b[3];
    return b[3] + (b[0] - b[3]) / std::pow(1 + Power(x / b[2], b[1]), b[4]);
  }
  static void Gradient(double x, const double* b, double* g) {
    if (x < 1e-7) {
      const bool rising = b[1] > 0;
      g[0] = rising, g[1] = 0, g[2] = 0, g[3] = !rising, g[4] = 0;
      return;
    }
    const double u = x / b[2];
    const double p = Power(u, b[1]);
    const double t = 1 + p;
    const double tn = std::pow(t, -b[4]);
    const double r = (b[0] - b[3]) * b[4] * tn / t * p;
    g[0] = tn;
    g[1] = -r * std::log(u);
    g[2] = r * b[1] / b[2];
    g[3] = 1 - tn;
    g[4] = -(b[0] - b[3]) * tn * std::log(t);
  }
};

struct Hill {
  static constexpr int kParams = 3;
  static double Value(double x, const double* b) {
    if (x == 0) return b[2] > 0 ? 0.0 : b[0];
    return b[0] / (1 + Power(b[1] / x, b[2]));
  }
  static void Gradient(double x, const double* b, double* g) {
    if (x == 0) {
      g[0] = b[2] > 0 ? 0 : 1;
      g[1] = g[2] = 0;
      return;
    }
    const double p = Power(b[1] / x, b[2]);
    const double q = 1 / (1 + p);
    const double s = -b[0] * q * q * p;
    g[0] = q;
    g[1] = s * b[2] / b[1];
    g[2] = s * std::log(b[1] / x);
  }
};

// B0 + (B1 - B0) / (1 + exp(-B2 x + B3))^B4, B4 = 1 in the plain form.
template <bool General>
struct ExponentialLogistic {
  static constexpr int kParams = General ? 5 : 4;
  static double Value(double x, const double* b) {
    const double t = 1 + std::exp(-b[2] * x + b[3]);
    return b[0] + (b[1] - b[0]) / (General ? std::pow(t, b[4]) : t);
  }
  static void Gradient(double x, const double* b, double* g) {
    const double e = std::exp(-b[2] * x + b[3]);
    const double t = 1 + e;
    const double n = General ? b[4] : 1.0;
    const double tn = General ? std::pow(t, -n) : 1 / t;
    g[0] = 1 - tn;
    g[1] = tn;
    g[3] = -(b[1] - b[0]) * n * tn / t * e;
    g[2] = -x * g[3];
    if (General) g[4] = -(b[1] - b[0]) * tn * std::log(t);
  }
};

struct IncreasingExponential {
  static constexpr int kParams = 3;
  static double Value(double x, const double* b) { return b[0] + b[1] * (1 - std::exp(-b[2] * x)); }
  static void Gradient(double x, const double* b, double* g) {
    const double e = std::exp(-b[2] * x);
    g[0] = 1;
    g[1] = 1 - e;
    g[2] = x * b[1] * e;
  }
};

struct Points {
  std::vector<double> X, Y;
};

template <typename Model>
int Residuals(const gsl_vector* b, void* data, gsl_vector* f) {
  const Points& points = *static_cast<const Points*>(data);
  for (std::size_t i = 0; i < points.X.size(); ++i) {
    gsl_vector_set(f, i, Model::Value(points.X[i], b->data) - points.Y[i]);
  }
  return GSL_SUCCESS;
}

template <typename Model>
int Jacobian(const gsl_vector* b, void* data, gsl_matrix* j) {
  const Points& points = *static_cast<const Points*>(data);
  for (std::size_t i = 0; i < points.X.size(); ++i) {
    Model::Gradient(points.X[i], b->data, gsl_matrix_ptr(j, i, 0));
  }
  return GSL_SUCCESS;
}

template <typename Model>
double SumOfSquares(const Points& points, const double* b) {
  double sum = 0;
  for (std::size_t i = 0; i < points.X.size(); ++i) {
    const double r = points.Y[i] - Model::Value(points.X[i], b);
    sum += r * r;
  }
  return sum;
}

struct GslSettings {
  const gsl_multifit_nlinear_solver* Solver;
  double XTolerance;
  double GTolerance;
};

const GslSettings kDocumented = {gsl_multifit_nlinear_solver_qr, 1e-8, 1e-8};
const GslSettings kTuned = {gsl_multifit_nlinear_solver_cholesky, 1e-4, 1e-6};

// GSL's driver with its workspace, reused from fit to fit.
template <typename Model>
class GslFit {
 public:
  GslFit(const Points& points, const GslSettings& settings)
      : m_points(points), m_settings(settings) {
    m_fdf.f = Residuals<Model>;
    m_fdf.df = Jacobian<Model>;
    m_fdf.fvv = nullptr;
    m_fdf.n = points.X.size();
    m_fdf.p = Model::kParams;
    m_fdf.params = &m_points;
    gsl_multifit_nlinear_parameters parameters = gsl_multifit_nlinear_default_parameters();
    parameters.solver = settings.Solver;

    m_workspace =
        gsl_multifit_nlinear_alloc(gsl_multifit_nlinear_trust, &parameters, m_fdf.n, m_fdf.p);
    m_start = gsl_vector_alloc(m_fdf.p);
  }
  ~GslFit() {
    gsl_vector_free(m_start);
    gsl_multifit_nlinear_free(m_workspace);
  }
  GslFit(const GslFit&) = delete;
  GslFit& operator=(const GslFit&) = delete;

  // Fits from start; returns GSL's status.
  int Run(const std::vector<double>& start) {
    for (int k = 0; k < Model::kParams; ++k) gsl_vector_set(m_start, k, start[k]);
    gsl_multifit_nlinear_init(m_start, &m_fdf, m_workspace);
    int info = 0;
    return gsl_multifit_nlinear_driver(kMaxIterations, m_settings.XTolerance, m_settings.GTolerance,
                                       0.0, nullptr, nullptr, &info, m_workspace);
  }
  const double* Position() const { return gsl_multifit_nlinear_position(m_workspace)->data; }
  std::size_t Iterations() const { return gsl_multifit_nlinear_niter(m_workspace); }

 private:
  static constexpr int kMaxIterations = 1000;

  Points m_points;
  GslSettings m_settings;
  gsl_multifit_nlinear_fdf m_fdf{};
  gsl_multifit_nlinear_workspace* m_workspace = nullptr;
  gsl_vector* m_start = nullptr;
};

// Our nonlinear fit as the Regress command runs it (FitSelectedModel, 4000 passes, tolerance
// 0.001, bounds of +-1e6) from the starting values of its estimate step, which the constructor
// runs once: both fitters start from the same values and neither is timed for finding them.
// The points are those the estimate leaves (the logistic estimate sorts them).
class OurFit {
 public:
  OurFit(const bench::DataSet& data, int code, double constantTerm, double generalForm)
      : m_x(data.X),
        m_y(data.Y),
        m_n(data.N),
        m_code(code),
        m_options{constantTerm, generalForm, 0, 0, 0} {
    catalogue::ResetModels();
    catalogue::SelectModel(code, m_options);
    m_high = catalogue::HighParamIndex();
    numeric::NewVector(m_bMin, m_high);
    numeric::NewVector(m_bMax, m_high);
    for (int k = catalogue::LowParamIndex(); k <= m_high; ++k) {
      m_bMin[k] = -1e6;
      m_bMax[k] = 1e6;
    }
    numeric::NewVector(m_start, m_high);
    numeric::NewMatrix(m_v, m_high, m_high);
    catalogue::FitSelectedModel(m_x, m_y, m_n, true, 0, kTolerance, m_start, m_bMin, m_bMax, m_v);
  }

  // Batches false: point by point, the arithmetic the batch path stands in for.
  int Run(bool batches = true) {
    m_b = m_start;  // same size: no allocation
    engine::NonlinearFitStateInstance().BatchesAllowed = batches;
    const int code = catalogue::FitSelectedModel(m_x, m_y, m_n, false, 4000, kTolerance, m_b,
                                                 m_bMin, m_bMax, m_v);
    engine::NonlinearFitStateInstance().BatchesAllowed = true;
    return code;
  }
  // The estimate step and the fit, as the Regress command ran the 5PL before its starts.
  int RunSingle() {
    return catalogue::FitSelectedModel(m_x, m_y, m_n, true, 4000, kTolerance, m_b, m_bMin, m_bMax,
                                       m_v);
  }
  // The whole fit with the 5PL's starts, as the Regress command runs it now.
  core::CatalogueFitOutcome RunWithStarts() {
    const TVector noWeights;
    const core::CatalogueFitProblem problem{m_x, m_y, noWeights, m_n, m_bMin, m_bMax};
    return core::FitCatalogueCurve(m_code, m_options, {}, problem, m_b);
  }
  const TVector& Start() const { return m_start; }
  const TVector& Params() const { return m_b; }

 private:
  static constexpr double kTolerance = 0.001;

  TVector m_x, m_y;
  int m_n = 0;
  int m_code = 0;
  TVector m_options;
  int m_high = 0;
  TVector m_bMin, m_bMax, m_start, m_b;
  TMatrix m_v;
};

// The fits alternate in batches of this many, each batch timed on the thread's CPU clock: time
// while the thread waits for a core (the machine is shared) counts for neither.
constexpr int kBatch = 8;

double ThreadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The single 5PL fit and the whole one with its starts, timed in the same loop as the others.
struct FivePlTimes {
  double SingleSeconds = 0, StartsSeconds = 0;
  core::FitStart Winner = core::FitStart::Estimate;
};

void TimeFivePlStarts(OurFit& ours, FivePlTimes& times) {
  const double t0 = ThreadSeconds();
  for (int i = 0; i < kBatch; ++i) ours.RunSingle();
  const double t1 = ThreadSeconds();
  for (int i = 0; i < kBatch; ++i) times.Winner = ours.RunWithStarts().Start;
  const double t2 = ThreadSeconds();
  times.SingleSeconds += t1 - t0;
  times.StartsSeconds += t2 - t1;
}

template <typename Model>
void BM_OursVersusGsl(benchmark::State& state,
                      const std::string& file,
                      int code,
                      double constantTerm,
                      double generalForm) {
  gsl_set_error_handler_off();
  const bench::DataSet data = bench::ReadDataSet(file);
  Points points;
  points.X.assign(data.X.begin() + 1, data.X.end());
  points.Y.assign(data.Y.begin() + 1, data.Y.end());

  OurFit ours(data, code, constantTerm, generalForm);
  const std::vector<double> start(ours.Start().begin(), ours.Start().end());
  GslFit<Model> gsl(points, kDocumented);
  GslFit<Model> tuned(points, kTuned);
  const bool fivePl = code == 14;

  double ourSeconds = 0, gslSeconds = 0, tunedSeconds = 0, perPointSeconds = 0;
  FivePlTimes fivePlTimes;
  int ourCode = 0, gslStatus = 0;
  for (auto _ : state) {
    const double t0 = ThreadSeconds();
    for (int i = 0; i < kBatch; ++i) ourCode = ours.Run();
    const double t1 = ThreadSeconds();
    for (int i = 0; i < kBatch; ++i) gslStatus = gsl.Run(start);
    const double t2 = ThreadSeconds();
    for (int i = 0; i < kBatch; ++i) tuned.Run(start);
    const double t3 = ThreadSeconds();
    for (int i = 0; i < kBatch; ++i) ours.Run(false);
    const double t4 = ThreadSeconds();
    ourSeconds += t1 - t0;
    gslSeconds += t2 - t1;
    tunedSeconds += t3 - t2;
    perPointSeconds += t4 - t3;
    if (fivePl) TimeFivePlStarts(ours, fivePlTimes);
  }
  // The parameters compared below are those of the plain fit.
  ours.Run();
  const double fits = static_cast<double>(state.iterations()) * kBatch;
  const double ourMicros = ourSeconds / fits * 1e6;
  const double gslMicros = gslSeconds / fits * 1e6;
  const double tunedMicros = tunedSeconds / fits * 1e6;
  const double perPointMicros = perPointSeconds / fits * 1e6;
  const double ourRss = SumOfSquares<Model>(points, ours.Params().data());
  const double gslRss = SumOfSquares<Model>(points, gsl.Position());
  const double tunedRss = SumOfSquares<Model>(points, tuned.Position());
  state.counters["ours_us"] = ourMicros;
  state.counters["gsl_us"] = gslMicros;
  state.counters["tuned_us"] = tunedMicros;
  state.counters["ratio"] = ourMicros / gslMicros;
  state.counters["ratio_tuned"] = ourMicros / tunedMicros;
  state.counters["perpoint_us"] = perPointMicros;
  state.counters["perpoint_ratio"] = perPointMicros / gslMicros;
  state.counters["rss_rel_diff"] = (ourRss - gslRss) / ourRss;
  state.counters["rss_rel_diff_tuned"] = (ourRss - tunedRss) / ourRss;
  state.counters["our_code"] = ourCode;
  state.counters["gsl_status"] = gslStatus;
  state.counters["gsl_iterations"] = static_cast<double>(gsl.Iterations());
  if (fivePl) {
    const double singleMicros = fivePlTimes.SingleSeconds / fits * 1e6;
    const double startsMicros = fivePlTimes.StartsSeconds / fits * 1e6;
    state.counters["single_us"] = singleMicros;
    state.counters["starts_us"] = startsMicros;
    state.counters["starts_ratio"] = startsMicros / singleMicros;
    state.counters["starts_vs_gsl"] = startsMicros / gslMicros;
    state.counters["starts_winner"] = static_cast<double>(fivePlTimes.Winner);
  }
}

template <typename Model>
void Register(const std::string& name,
              const std::string& file,
              int code,
              double constantTerm,
              double generalForm) {
  benchmark::RegisterBenchmark(("BM_OursVersusGsl/" + name).c_str(), [=](benchmark::State& state) {
    BM_OursVersusGsl<Model>(state, file, code, constantTerm, generalForm);
  })->Unit(benchmark::kMicrosecond);
}

const bool kRegistered = [] {
  Register<FourParameterLogistic>("FourPL_plate4pl_96", "plate4pl_96.tsv", 13, 0, 0);
  Register<FourParameterLogistic>("FourPL_elisa4pl_3fold_trip", "elisa4pl_3fold_trip.tsv", 13, 0,
                                  0);
  Register<FourParameterLogistic>("FourPL_elisa4pl_2fold_dup", "elisa4pl_2fold_dup.tsv", 13, 0, 0);
  Register<FiveParameterLogistic>("FivePL_plate5pl_96", "plate5pl_96.tsv", 14, 0, 0);
  Register<FiveParameterLogistic>("FivePL_elisa5pl_2fold_trip", "elisa5pl_2fold_trip.tsv", 14, 0,
                                  0);
  Register<FiveParameterLogistic>("FivePL_elisa5pl_3fold_dup", "elisa5pl_3fold_dup.tsv", 14, 0, 0);
  Register<Hill>("Hill_hill_native", "hill_native.tsv", 10, 0, 0);
  Register<ExponentialLogistic<false>>("LogisticPlain_logistic_native", "logistic_native.tsv", 11,
                                       1, 0);
  Register<ExponentialLogistic<true>>("LogisticGeneral_logistic_native", "logistic_native.tsv", 11,
                                      1, 1);
  Register<IncreasingExponential>("Exponential_exp_native", "exp_native.tsv", 5, 1, 0);
  return true;
}();

}  // namespace
