// What the main window computes, without widgets. The window (src/ui) copies its left-panel
// inputs into CalcInputs, and every command runs on AppState:
//   DataTable text --ReadDataTable--> DataX/DataY --FitCurve--> Params / spline / logit-log
//   --> CurveValue / CurveInverse --> plot, report, X-from-Y and Y-from-X lists.
// FitCurve weights the points as Inputs.Weight says and keeps what it fitted (FitPoints) beside
// the rows as read (EnteredPoints); src/assay turns that into standard errors, back-calculated
// standards and sample concentrations.
// Messages go through MessageBoxes; arithmetic faults surface as numeric::ArithmeticFault.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/initial_params.h"
#include "core/fit/estimate_settings.h"
#include "core/fit/fit_start.h"
#include "core/fit/weighting.h"
#include "core/settings/preferences.h"
#include "numeric/matrices.h"

namespace core {

using numeric::TMatrix;
using numeric::TVector;

// The inputs of a calculation, as the left panel holds them.
struct CalcInputs {
  int CurveItem = 0;                // ComboBox1 item 0..9
  bool GeneralForm = false;         // CheckBox1 "使用Logistic的一般形式(&G)"
  bool ConstantTerm = true;         // CheckBox2 "含有常数项(&T)"
  bool SubtractBackground = false;  // CheckBox3 "扣除本底(&B)"
  QString BackgroundText = QStringLiteral("请输入本底");  // Edit4
  // The exact value behind a background text written short (a plate's blank mean), until the
  // text is edited; the fit subtracts it.
  std::optional<double> BackgroundExact;
  int XTransform = 0;                       // ComboBox2 item 0..6
  int YTransform = 0;                       // ComboBox3 item 0..6
  QString XTitle = QStringLiteral("X 值");  // Edit2
  QString YTitle = QStringLiteral("Y 值");  // Edit3
  Weighting Weight = Weighting::None;       // the fit's weighting (the results window, --weight)
};

struct SplineKnot {
  double X = 0;       // the smallest X of its group
  double Y = 0;       // mean response of the group
  int32_t Count = 0;  // points merged
};

// On interval i the spline is A x^3 + B x^2 + C x + D in absolute x.
struct SplineCoef {
  double A = 0, B = 0, C = 0, D = 0;
};

// A table row as it was read, before the background and the transforms.
struct EnteredPoint {
  int Row = 0;  // the table row, 1..127
  double X = 0, Y = 0;
};

// A point as the fit saw it, with its weight (1 when unweighted).
struct FitPoint {
  double X = 0, Y = 0, Weight = 1;
};

// The five views of the work area, one shown at a time.
enum class View {
  Table,   // the data table
  Curve,   // the curve picture
  XFromY,  // the X-from-Y list "由Y计算X"
  YFromX,  // the Y-from-X list "由X计算Y"
  Report,  // the regression report
};

struct AppState {
  View ViewMode = View::Table;
  int CurveCode = 0;  // catalogue model code, 100 cubic spline, 101 logit-log line
  TVector ModelOptions;
  TVector DataX, DataY;  // points at 1..PointCount
  int PointCount = 0;
  std::vector<EnteredPoint> EnteredPoints;  // ReadDataTable: the included rows, in table order
  std::vector<FitPoint> FitPoints;  // FitCurve: DataX, DataY as fitted; nothing reorders them
  TVector Params;
  int FitResult = 0;  // the catalogue's result code of the last fit; 0 for spline and logit-log
  FitStart Start = FitStart::Estimate;  // where the fit that stands started
  // The 5PL has no finite least-squares solution for these data: the 4PL solution (A, B, C, D),
  // whose r² the fit's message quotes. Empty otherwise.
  TVector FourPlWithoutFiniteFivePl;
  std::vector<SplineKnot> SplineKnots;
  std::vector<SplineCoef> SplineCoefs;
  double ZeroDoseMean = 0;  // logit-log: mean response at zero concentration
  QStringList XFromYInputs, YFromXInputs;
  CalcInputs Inputs;
  // The estimate step's margins and prompt for the next fit: in the window those of the last
  // press on the Regress button (keyboard and menu leave them), elsewhere the run's own.
  EstimateSettings Estimates;
  // The user's answers to the estimate step's questions that the last fit took (Estimates
  // asking for them), so that a saved state fits again the same way.
  catalogue::InitialParamsAnswers InitialParams;
  Preferences Settings;
};

}  // namespace core
