#include "cli/json_output.h"

#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "core/fit/curve_items.h"
#include "core/report/report_curve_texts.h"
#include "core/report/report_statistics.h"
#include "core/table/data_preparation.h"

namespace cli {
namespace {

void NumberArray(assay::JsonWriter& json, const numeric::TVector& values, int first, int last) {
  json.StartArray();
  for (int i = first; i <= last && i < static_cast<int>(values.size()); ++i) json.Number(values[i]);
  json.EndArray();
}

void Conversions(assay::JsonWriter& json, const std::vector<core::ListRow>& rows) {
  json.StartArray();
  for (const core::ListRow& row : rows) {
    json.StartObject();
    json.Key("entry").String(row.entry);
    json.Key("result").String(row.result);
    json.EndObject();
  }
  json.EndArray();
}

// The fitted parameters as the fitted state names them (the report's parameters, Low..High of
// the catalogue model it was fitted with); the spline has knots and cubics instead.
void Parameters(assay::JsonWriter& json, const core::AppState& state) {
  const std::vector<core::ReportParameter> fitted = core::ReportParameters(state);
  if (fitted.empty()) {
    json.StartArray();
    json.EndArray();
    return;
  }
  NumberArray(json, state.Params, fitted.front().Index, fitted.back().Index);
}

void Spline(assay::JsonWriter& json, const core::AppState& state) {
  json.StartObject();
  json.Key("knots").StartArray();
  for (const core::SplineKnot& knot : state.SplineKnots) {
    json.StartObject();
    json.Key("x").Number(knot.X);
    json.Key("y").Number(knot.Y);
    json.Key("count").Int(knot.Count);
    json.EndObject();
  }
  json.EndArray();
  json.Key("cubics").StartArray();
  for (const core::SplineCoef& c : state.SplineCoefs)
    json.Numbers(std::vector<double>{c.A, c.B, c.C, c.D});
  json.EndArray();
  json.EndObject();
}

void Options(assay::JsonWriter& json, const core::AppState& state, const FitSummary& summary) {
  const core::CalcInputs& in = state.Inputs;
  json.StartObject();
  json.Key("general").Bool(in.GeneralForm);
  json.Key("constant").Bool(in.ConstantTerm);
  json.Key("xTransform").Int(in.XTransform);
  json.Key("yTransform").Int(in.YTransform);
  json.Key("background").Number(core::BackgroundValue(in));
  json.Key("upperMargin").Number(summary.upperMargin);
  json.Key("lowerMargin").Number(summary.lowerMargin);
  NumberArray(json.Key("modelOptions"), state.ModelOptions, 0, 4);
  json.EndObject();
}

}  // namespace

QString JsonReport(const core::AppState& state,
                   const FitSummary& summary,
                   const std::function<void(assay::JsonWriter&)>& moreFields) {
  const core::CalcInputs& in = state.Inputs;
  assay::JsonWriter json(assay::JsonWriter::Layout::Lines);
  json.StartObject();
  json.Key("curveItem").Int(in.CurveItem);
  json.Key("curveCaption").String(core::CurveItems()[in.CurveItem].caption);
  json.Key("curveCode").Int(state.CurveCode);
  Options(json.Key("options"), state, summary);
  json.Key("result").Int(summary.resultCode);
  json.Key("converged").Bool(core::Converged(summary.resultCode));
  json.Key("fourPlStart").Bool(state.FourPlStart);
  Parameters(json.Key("parameters"), state);
  if (state.CurveCode == core::kSplineCode) Spline(json.Key("spline"), state);
  if (state.CurveCode == core::kLogitLogCode) json.Key("zeroDoseMean").Number(state.ZeroDoseMean);
  json.Key("rSquared").Number(core::RSquared(state));
  json.Key("residualSumOfSquares").Number(core::ResidualSumOfSquares(state));
  json.Key("pointCount").Int(state.PointCount);
  Conversions(json.Key("xFromY"), summary.xFromY);
  Conversions(json.Key("yFromX"), summary.yFromX);
  if (moreFields) moreFields(json);
  json.EndObject();
  return json.Text() + u'\n';
}

}  // namespace cli
