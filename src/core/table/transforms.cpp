#include "core/table/transforms.h"

#include <cfenv>
#include <cmath>
#include <numbers>

namespace core {

namespace {

enum TransformIndex { kNone, kLog2, kLog10, kSquare, kSquareRoot, kExponential, kReciprocal };

constexpr int kFaultFlags = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// Runs a transform with the fault flags cleared and tests them afterwards. The domain tests come
// first, so the flags report only an overflow; a result that is not finite is one too. The caller's
// flags are put back as they were: a transform neither raises a fault nor hides one that an
// enclosing computation has raised.
// Flags are rewritten only where they are raised: reading them is cheap, writing them is not.
template <typename F>
bool Guarded(double& value, F&& compute) {
  const int callerRaised = std::fetestexcept(kFaultFlags);
  fexcept_t callerFlags;
  if (callerRaised != 0) {
    std::fegetexceptflag(&callerFlags, kFaultFlags);
    std::feclearexcept(kFaultFlags);
  }
  // Volatile: the computation must happen between the clearing and the test of the flags.
  const volatile double result = compute(value);
  const int raised = std::fetestexcept(kFaultFlags);
  const bool faulted = raised != 0 || !std::isfinite(result);
  if (raised != 0) std::feclearexcept(kFaultFlags);
  if (callerRaised != 0) std::fesetexceptflag(&callerFlags, kFaultFlags);
  if (faulted) return false;
  value = result;
  return true;
}

}  // namespace

QStringList TransformCaptions() {
  return {QStringLiteral("不转换"), QStringLiteral("对数(2为底)"), QStringLiteral("对数(10为底)"),
          QStringLiteral("平方"),   QStringLiteral("平方根"),      QStringLiteral("指数"),
          QStringLiteral("倒数")};
}

bool ApplyTransform(double& value, int index) {
  switch (index) {
    case kLog2:
    case kLog10:
      if (!std::isgreater(value, 0.0)) return false;
      return Guarded(value, [index](double x) {
        return std::log(x) / (index == kLog2 ? std::numbers::ln2 : std::numbers::ln10);
      });
    case kSquare:
      return Guarded(value, [](double x) { return x * x; });
    case kSquareRoot:
      if (!std::isgreaterequal(value, 0.0)) return false;
      return Guarded(value, [](double x) { return std::sqrt(x); });
    case kExponential:
      return Guarded(value, [](double x) { return std::exp(x); });
    case kReciprocal:
      if (value == 0) return false;
      return Guarded(value, [](double x) { return 1 / x; });
    default:
      return true;
  }
}

bool UndoTransform(double& value, int index) {
  switch (index) {
    case kLog2:
    case kLog10:
      return Guarded(value, [index](double x) {
        return std::exp((index == kLog2 ? std::numbers::ln2 : std::numbers::ln10) * x);
      });
    case kSquare:
      if (!std::isgreaterequal(value, 0.0)) return false;
      return Guarded(value, [](double x) { return std::sqrt(x); });
    case kSquareRoot:
      return Guarded(value, [](double x) { return x * x; });
    case kExponential:
      if (!std::isgreater(value, 0.0)) return false;
      return Guarded(value, [](double x) { return std::log(x); });
    case kReciprocal:
      if (value == 0) return false;
      return Guarded(value, [](double x) { return 1 / x; });
    default:
      return true;
  }
}

}  // namespace core
