#include "core/report/report_statistics.h"

#include <cmath>
#include <utility>

#include "core/curve/curve.h"
#include "core/fault_flags_keeper.h"
#include "core/report/format_fixed.h"

namespace core {
namespace {

constexpr int kMeanWidth = 12;
constexpr int kCVWidth = 6;

bool OutOfOrder(const AppState& state, int i, int j) {
  const double xi = state.DataX[i], xj = state.DataX[j];
  return xi > xj || (xi == xj && state.DataY[i] > state.DataY[j]);
}

// Group of `count` points from `first`, all with the same X.
void FillGroup(const AppState& state, int first, int count, ReplicateTexts& texts) {
  double sum = 0, sumOfSquares = 0;
  for (int i = first; i < first + count; ++i) {
    sum += state.DataY[i];
    sumOfSquares += state.DataY[i] * state.DataY[i];
  }
  const int last = first + count - 1;
  texts.MeanText[last] = FixedOrDashes(kMeanWidth, 4, sum / count);
  double variance = (sumOfSquares - sum * sum / count) / (count - 1);
  if (variance < 0) variance = 0;  // identical values can leave it a few ulps below zero
  // A mean of 0 has no CV; neither has a group whose sums overflowed. Both show dashes.
  const double cv = sum == 0 ? NAN : std::sqrt(variance) / sum * count * 100;
  texts.CVText[last] = FixedOrDashes(kCVWidth, 2, cv);
}

}  // namespace

void SortPoints(AppState& state) {
  for (int i = 1; i < state.PointCount; ++i) {
    for (int j = i + 1; j <= state.PointCount; ++j) {
      if (OutOfOrder(state, i, j)) {
        std::swap(state.DataX[i], state.DataX[j]);
        std::swap(state.DataY[i], state.DataY[j]);
      }
    }
  }
}

ReplicateTexts ReplicateColumns(AppState& state) {
  SortPoints(state);
  const int n = state.PointCount;
  ReplicateTexts texts{std::vector<QString>(n + 1, QString(kMeanWidth, QLatin1Char(' '))),
                       std::vector<QString>(n + 1, QString(kCVWidth, QLatin1Char(' ')))};
  FaultFlagsKeeper keeper;
  int first = 1;
  while (first <= n) {
    int count = 1;
    while (first + count <= n && state.DataX[first + count] == state.DataX[first]) ++count;
    if (count >= 2) FillGroup(state, first, count, texts);
    first += count;
  }
  return texts;
}

std::optional<double> RSquared(const AppState& state) {
  const int n = state.PointCount;
  if (n < 1) return std::nullopt;
  FaultFlagsKeeper keeper;
  double sumY = 0;
  for (int i = 1; i <= n; ++i) sumY += state.DataY[i];
  const double meanY = sumY / n;
  double ssr = 0, sst = 0;
  for (int i = 1; i <= n; ++i) {
    double fitted = 0;
    if (!CurveValue(state, fitted, state.DataX[i])) return std::nullopt;
    ssr += (fitted - meanY) * (fitted - meanY);
    sst += (state.DataY[i] - meanY) * (state.DataY[i] - meanY);
  }
  if (sst == 0) return std::nullopt;
  double q = ssr / sst;
  if (q > 1) q = 1 / q;
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

std::optional<double> ResidualSumOfSquares(const AppState& state) {
  FaultFlagsKeeper keeper;
  double rss = 0;
  for (int i = 1; i <= state.PointCount; ++i) {
    double fitted = 0;
    if (!CurveValue(state, fitted, state.DataX[i])) return std::nullopt;
    rss += (fitted - state.DataY[i]) * (fitted - state.DataY[i]);
  }
  if (!std::isfinite(rss)) return std::nullopt;
  return rss;
}

}  // namespace core
