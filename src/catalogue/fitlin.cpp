#include "catalogue/fitlin.h"

#include "engine/linear_fit.h"

namespace catalogue {

namespace {

int LowIndex() { return 0; }
int HighIndex() { return 1; }

double Value(double X, const TVector& B) { return B[0] + B[1] * X; }

void Derivatives(engine::TModelFunc, double X, double, const TVector&, TVector& D) {
  D[0] = 1.0;
  D[1] = X;
}

int Estimate(TVector& X, TVector& Y, int N, TVector& B, TMatrix& V) {
  return engine::FitLine(X, Y, N, B, V);
}

}  // namespace

const ModelOperations kLineModel = {LowIndex, HighIndex, nullptr, nullptr, Value,  Derivatives,
                                    Estimate, false,     nullptr, nullptr, nullptr};

}  // namespace catalogue
