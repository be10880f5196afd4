// What the regression report says about the curve itself: its title and equation, and the
// parameter lines, for every curve code.
#pragma once

#include <QString>
#include <vector>

#include "core/app_state.h"

namespace core {

// The heading block: the title, an empty line, the equals line, the equation text. The general
// form of the logistic curve is marked by "一般形式的" before the title and "^n" after the
// equation. A code without a report (the spline) has an empty heading.
QString ReportHeading(const AppState& state);

// The equation as the heading writes it ("方程: y = a + b*x", lines ending in CR LF where it
// takes several); empty for the spline.
QString CurveEquation(const AppState& state);

// The parameter lines of the five slots, empty slots left out: each a 6-character label such as
// "a    =", the value right-aligned in 15 characters with 5 decimals, a line break.
QString ReportParameterLines(const AppState& state);

// The parameters those lines show, in their order: the label's name ("a", "Ymin", "n") and the
// index into Params. They are the fitted parameters of the curve; none for the spline.
struct ReportParameter {
  QString Name;
  int Index = 0;
};
std::vector<ReportParameter> ReportParameters(const AppState& state);

}  // namespace core
