#include "engine/linear_fit.h"

namespace engine {

namespace {

// The five sums of the (weighted) normal equations of a straight line.
struct LineSums {
  double Sw = 0.0;   // sum of weights (the count when unweighted)
  double Sx = 0.0;   // sum of w x
  double Sy = 0.0;   // sum of w y
  double Sxx = 0.0;  // sum of w x^2
  double Sxy = 0.0;  // sum of w x y
};

// Solves the 2 x 2 normal equations in closed form; V is their inverse, (A^T W A)^-1.
int SolveLine(const LineSums& s, TVector& B, TMatrix& V) {
  const double d = s.Sw * s.Sxx - s.Sx * s.Sx;
  if (!(d > 0.0)) {
    return -1;
  }
  V[0][0] = s.Sxx / d;
  V[0][1] = -s.Sx / d;
  V[1][0] = V[0][1];
  V[1][1] = s.Sw / d;
  B[0] = V[0][0] * s.Sy + V[0][1] * s.Sxy;
  B[1] = V[1][0] * s.Sy + V[1][1] * s.Sxy;
  return 0;
}

}  // namespace

int FitLine(const TVector& X, const TVector& Y, int N, TVector& B, TMatrix& V) {
  LineSums s;
  s.Sw = N;
  for (int i = FirstPointIndex; i <= N; ++i) {
    s.Sx += X[i];
    s.Sy += Y[i];
    s.Sxx += X[i] * X[i];
    s.Sxy += X[i] * Y[i];
  }
  return SolveLine(s, B, V);
}

int FitLineWeighted(
    const TVector& X, const TVector& Y, const TVector& W, int N, TVector& B, TMatrix& V) {
  LineSums s;
  for (int i = FirstPointIndex; i <= N; ++i) {
    s.Sw += W[i];
    s.Sx += W[i] * X[i];
    s.Sy += W[i] * Y[i];
    s.Sxx += W[i] * (X[i] * X[i]);
    s.Sxy += W[i] * X[i] * Y[i];
  }
  return SolveLine(s, B, V);
}

}  // namespace engine
