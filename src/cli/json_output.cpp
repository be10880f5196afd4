#include "cli/json_output.h"

#include <QLocale>
#include <cmath>

#include "assay/output/json_text.h"
#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "core/fit/curve_items.h"
#include "core/report/report_curve_texts.h"
#include "core/report/report_statistics.h"
#include "core/table/data_preparation.h"

namespace cli {
namespace {

using assay::JsonBool;
using assay::JsonNumber;
using assay::JsonString;

// The user's own settings read back as typed: the shortest text that gives the same double.
QString Setting(double value) {
  return std::isfinite(value) ? QString::number(value, 'g', QLocale::FloatingPointShortest)
                              : QStringLiteral("null");
}

QString NumberArray(const numeric::TVector& values, int first, int last) {
  QStringList items;
  for (int i = first; i <= last && i < static_cast<int>(values.size()); ++i) {
    items << JsonNumber(values[i]);
  }
  return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString Conversions(const std::vector<core::ListRow>& rows) {
  QStringList items;
  for (const core::ListRow& row : rows) {
    items << QStringLiteral("{\"entry\": %1, \"result\": %2}")
                 .arg(JsonString(row.entry), JsonString(row.result));
  }
  return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The fitted parameters as the fitted state names them (the report's parameters, Low..High of
// the catalogue model it was fitted with); the spline has knots and cubics instead.
QString Parameters(const core::AppState& state) {
  const std::vector<core::ReportParameter> fitted = core::ReportParameters(state);
  if (fitted.empty()) return QStringLiteral("[]");
  return NumberArray(state.Params, fitted.front().Index, fitted.back().Index);
}

QString Spline(const core::AppState& state) {
  QStringList knots, cubics;
  for (const core::SplineKnot& knot : state.SplineKnots) {
    knots << QStringLiteral("{\"x\": %1, \"y\": %2, \"count\": %3}")
                 .arg(JsonNumber(knot.X), JsonNumber(knot.Y))
                 .arg(knot.Count);
  }
  for (const core::SplineCoef& c : state.SplineCoefs) {
    cubics << QStringLiteral("[%1, %2, %3, %4]")
                  .arg(JsonNumber(c.A), JsonNumber(c.B), JsonNumber(c.C), JsonNumber(c.D));
  }
  return QStringLiteral("{\"knots\": [%1], \"cubics\": [%2]}")
      .arg(knots.join(QStringLiteral(", ")), cubics.join(QStringLiteral(", ")));
}

}  // namespace

QString JsonReport(const core::AppState& state,
                   const FitSummary& summary,
                   const QStringList& moreFields) {
  const core::CalcInputs& in = state.Inputs;
  QStringList fields;
  fields << QStringLiteral("\"curveItem\": %1").arg(in.CurveItem)
         << QStringLiteral("\"curveCaption\": %1")
                .arg(JsonString(core::CurveItems()[in.CurveItem].caption))
         << QStringLiteral("\"curveCode\": %1").arg(state.CurveCode)
         << QStringLiteral(
                "\"options\": {\"general\": %1, \"constant\": %2, \"xTransform\": %3, "
                "\"yTransform\": %4, \"background\": %5, \"upperMargin\": %6, "
                "\"lowerMargin\": %7, \"modelOptions\": %8}")
                .arg(JsonBool(in.GeneralForm), JsonBool(in.ConstantTerm))
                .arg(in.XTransform)
                .arg(in.YTransform)
                .arg(Setting(core::BackgroundValue(in)), Setting(summary.upperMargin),
                     Setting(summary.lowerMargin), NumberArray(state.ModelOptions, 0, 4))
         << QStringLiteral("\"result\": %1").arg(summary.resultCode)
         << QStringLiteral("\"converged\": %1").arg(JsonBool(core::Converged(summary.resultCode)))
         << QStringLiteral("\"start\": %1").arg(JsonString(core::FitStartName(state.Start)))
         << QStringLiteral("\"fourPlStart\": %1")
                .arg(JsonBool(state.Start != core::FitStart::Estimate))
         << QStringLiteral("\"parameters\": %1").arg(Parameters(state));
  if (state.CurveCode == core::kSplineCode)
    fields << QStringLiteral("\"spline\": %1").arg(Spline(state));
  if (state.CurveCode == core::kLogitLogCode) {
    fields << QStringLiteral("\"zeroDoseMean\": %1").arg(JsonNumber(state.ZeroDoseMean));
  }
  fields << QStringLiteral("\"rSquared\": %1").arg(JsonNumber(core::RSquared(state)))
         << QStringLiteral("\"residualSumOfSquares\": %1")
                .arg(JsonNumber(core::ResidualSumOfSquares(state)))
         << QStringLiteral("\"pointCount\": %1").arg(state.PointCount)
         << QStringLiteral("\"xFromY\": %1").arg(Conversions(summary.xFromY))
         << QStringLiteral("\"yFromX\": %1").arg(Conversions(summary.yFromX)) << moreFields;
  return QStringLiteral("{\n  ") + fields.join(QStringLiteral(",\n  ")) + QStringLiteral("\n}\n");
}

}  // namespace cli
