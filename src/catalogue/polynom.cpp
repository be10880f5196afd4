/*
 * Evaluates a polynomial from its top coefficient down, without computing powers: C = (1, 2, 3)
 * with D = 2 at X = 2 runs through 3, 8 and 17.
 */
#include "catalogue/polynom.h"

namespace catalogue {

double PolynomialValue(const numeric::TVector& C, int D, double X) {
  double y = C[D];
  for (int i = D - 1; i >= 0; --i) {
    y = y * X + C[i];
  }
  return y;
}

}  // namespace catalogue
