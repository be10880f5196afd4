#include "core/fit/fit_start.h"

namespace core {

QString FitStartName(FitStart start) {
  switch (start) {
    case FitStart::FourPl:
      return QStringLiteral("fourPl");
    case FitStart::FourPlMirror:
      return QStringLiteral("fourPlMirror");
    case FitStart::Estimate:
      break;
  }
  return QStringLiteral("estimate");
}

numeric::TVector FivePlStart(const numeric::TVector& fourPl, FitStart start) {
  const double a = fourPl[0], b = fourPl[1], c = fourPl[2], d = fourPl[3];
  if (start == FitStart::FourPlMirror) return {d, -b, c, a, 1.0};
  return {a, b, c, d, 1.0};
}

}  // namespace core
