#include "catalogue/fitpoly.h"

#include "catalogue/option_rules.h"
#include "catalogue/polynom.h"
#include "engine/linear_fit.h"

namespace catalogue {

namespace {

thread_local PolynomialOptions g_options;

int LowIndex() { return 0; }
int HighIndex() { return g_options.Degree; }

void SetOptions(const TVector& Options) {
  const std::optional<int> degree = IntegerOption(Options, 0);
  // A missing degree, or one below 2, keeps the degree already stored, which need not be the
  // default 2.
  if (degree && *degree > 1) g_options.Degree = *degree;
}

void ResetOptions() { g_options = {}; }

double Value(double X, const TVector& B) { return PolynomialValue(B, g_options.Degree, X); }

void Derivatives(engine::TModelFunc, double X, double, const TVector&, TVector& D) {
  D[0] = 1.0;
  for (int k = 1; k <= g_options.Degree; ++k) {
    D[k] = D[k - 1] * X;
  }
}

int Estimate(TVector& X, TVector& Y, int N, TVector& B, TMatrix& V) {
  return engine::FitPolynomial(X, Y, N, g_options.Degree, B, V);
}

}  // namespace

PolynomialOptions& PolynomialOptionsInstance() { return g_options; }

const ModelOperations kPolynomialModel = {LowIndex, HighIndex,   SetOptions, ResetOptions,
                                          Value,    Derivatives, Estimate,   false,
                                          nullptr,  nullptr,     nullptr};

}  // namespace catalogue
