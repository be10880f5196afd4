#include "assay/output/fit_json.h"

#include "core/curve/list_entries.h"
#include "core/fit/converged.h"
#include "core/fit/curve_codes.h"
#include "core/fit/curve_items.h"
#include "core/report/report_curve_texts.h"
#include "core/report/report_statistics.h"
#include "core/table/data_preparation.h"

namespace assay {
namespace {

void NumberArray(JsonWriter& json, const numeric::TVector& values, int first, int last) {
  json.StartArray();
  for (int i = first; i <= last && i < static_cast<int>(values.size()); ++i) json.Number(values[i]);
  json.EndArray();
}

// The entries of a list view, converted as the list converts them.
void Conversions(JsonWriter& json, const core::AppState& state, core::View list) {
  core::AppState view = state;
  view.ViewMode = list;
  json.StartArray();
  for (const core::ListRow& row : core::RecomputeListRows(view)) {
    json.StartObject();
    json.Key("entry").String(row.entry);
    json.Key("result").String(row.result);
    json.EndObject();
  }
  json.EndArray();
}

// The fitted parameters as the fitted state names them (the report's parameters, Low..High of
// the catalogue model it was fitted with); the spline has knots and cubics instead.
void Parameters(JsonWriter& json, const core::AppState& state) {
  const std::vector<core::ReportParameter> fitted = core::ReportParameters(state);
  if (fitted.empty()) {
    json.StartArray();
    json.EndArray();
    return;
  }
  NumberArray(json, state.Params, fitted.front().Index, fitted.back().Index);
}

void Spline(JsonWriter& json, const core::AppState& state) {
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

void Options(JsonWriter& json, const core::AppState& state) {
  const core::CalcInputs& in = state.Inputs;
  json.StartObject();
  json.Key("general").Bool(in.GeneralForm);
  json.Key("constant").Bool(in.ConstantTerm);
  json.Key("xTransform").Int(in.XTransform);
  json.Key("yTransform").Int(in.YTransform);
  json.Key("background").Number(core::BackgroundValue(in));
  json.Key("upperMargin").Number(state.Estimates.UpperMargin);
  json.Key("lowerMargin").Number(state.Estimates.LowerMargin);
  NumberArray(json.Key("modelOptions"), state.ModelOptions, 0, 4);
  json.EndObject();
}

}  // namespace

QString FitJson(const core::AppState& state, const std::function<void(JsonWriter&)>& moreFields) {
  const core::CalcInputs& in = state.Inputs;
  JsonWriter json(JsonWriter::Layout::Lines);
  json.StartObject();
  json.Key("curveItem").Int(in.CurveItem);
  json.Key("curveCaption").String(core::CurveItems()[in.CurveItem].caption);
  json.Key("curveCode").Int(state.CurveCode);
  Options(json.Key("options"), state);
  json.Key("result").Int(state.FitResult);
  json.Key("converged").Bool(core::Converged(state.FitResult));
  json.Key("start").String(core::FitStartName(state.Start));
  json.Key("fourPlStart").Bool(state.Start != core::FitStart::Estimate);
  Parameters(json.Key("parameters"), state);
  if (state.CurveCode == core::kSplineCode) Spline(json.Key("spline"), state);
  if (state.CurveCode == core::kLogitLogCode) json.Key("zeroDoseMean").Number(state.ZeroDoseMean);
  json.Key("rSquared").Number(core::RSquared(state));
  json.Key("residualSumOfSquares").Number(core::ResidualSumOfSquares(state));
  json.Key("pointCount").Int(state.PointCount);
  Conversions(json.Key("xFromY"), state, core::View::XFromY);
  Conversions(json.Key("yFromX"), state, core::View::YFromX);
  if (moreFields) moreFields(json);
  json.EndObject();
  return json.Text() + u'\n';
}

}  // namespace assay
