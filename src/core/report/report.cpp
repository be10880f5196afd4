#include "core/report/report.h"

#include <cmath>

#include "core/curve/curve.h"
#include "core/fault_flags_keeper.h"
#include "core/report/format_fixed.h"
#include "core/report/report_curve_texts.h"
#include "core/report/report_layout.h"
#include "core/report/report_statistics.h"

namespace core {
namespace {

constexpr int kColumnWidth = 12;

const QString kTableHeading =
    QStringLiteral("           X    Y-反应值    Y-平均值 CV(%)    Y-计算值      Y-残差");

QString RSquaredLine(const AppState& state) {
  const std::optional<double> r2 = RSquared(state);
  if (!r2) return QStringLiteral("r^2  =       --------") + kLineBreak;
  return QStringLiteral("r^2  =") + FormatFixed(15, 5, *r2) + kLineBreak;
}

// Only under a weighted fit: its parameters and curve differ from the unweighted ones the same
// data would give, and nothing else in the report shows it.
QString WeightingLine(const AppState& state) {
  if (state.Inputs.Weight == Weighting::None) return QString();
  return QStringLiteral("加权  ") + WeightingCaption(state.Inputs.Weight) + kLineBreak;
}

// Only under a five-parameter fit that started from the four-parameter solution or its mirror,
// since its parameters then come from another start than the estimate's.
QString FourPlStartLine(const AppState& state) {
  switch (state.Start) {
    case FitStart::FourPl:
      return QStringLiteral("注: 以四参数Logistic拟合结果为初值 (n = 1)") + kLineBreak;
    case FitStart::FourPlMirror:
      return QStringLiteral("注: 以四参数Logistic拟合结果的镜像为初值 (A与D互换, B变号, n = 1)") +
             kLineBreak;
    case FitStart::Estimate:
      break;
  }
  return QString();
}

// The point table's rows: observed, replicate columns, fitted and residual (fitted minus
// observed); dashes where the curve cannot be evaluated.
QString TableRows(const AppState& state, const ReplicateTexts& replicates) {
  QString rows;
  for (int i = 1; i <= state.PointCount; ++i) {
    const double x = state.DataX[i], y = state.DataY[i];
    double fitted = NAN;
    if (!CurveValue(state, fitted, x)) fitted = NAN;
    const double residual = fitted - y;
    rows += FixedOrDashes(kColumnWidth, 4, x) + FixedOrDashes(kColumnWidth, 4, y) +
            replicates.MeanText[i] + replicates.CVText[i] + FixedOrDashes(kColumnWidth, 4, fitted) +
            FixedOrDashes(kColumnWidth, 4, residual) + kLineBreak;
  }
  return rows;
}

}  // namespace

QString RegressionReport(const AppState& fitted) {
  AppState state = fitted;
  const ReplicateTexts replicates = ReplicateColumns(state);
  FaultFlagsKeeper keeper;
  const QString rows = TableRows(state, replicates);
  const double rss = ResidualSumOfSquares(state).value_or(NAN);
  return ReportHeading(state) + DashLine() + ReportParameterLines(state) + RSquaredLine(state) +
         WeightingLine(state) + FourPlStartLine(state) + EqualsLine() + kLineBreak + kLineBreak +
         kLineBreak + EqualsLine() + kTableHeading + kLineBreak + DashLine() + rows + EqualsLine() +
         QStringLiteral("数据个数  ") + FormatFixed(1, 0, state.PointCount) + kLineBreak +
         QStringLiteral("残差平方和  ") + FixedOrDashes(1, 5, rss) + kLineBreak;
}

}  // namespace core
