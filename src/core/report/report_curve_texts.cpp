#include "core/report/report_curve_texts.h"

#include <cstddef>
#include <vector>

#include "core/fit/curve_codes.h"
#include "core/report/format_fixed.h"
#include "core/report/report_layout.h"

namespace core {
namespace {

struct ParameterSlot {
  QString Label;  // 6 characters, ending in "="
  int Index;      // into Params: B0..B4
};

struct CurveTexts {
  QString Title;     // without its line breaks
  QString Equation;  // without its final line break
  std::vector<ParameterSlot> Slots;
  bool GeneralForm = false;  // the logistic curve with exponent n
};

double Element(const TVector& vector, int index) {
  return static_cast<std::size_t>(index) < vector.size() ? vector[index] : 0.0;
}

double Option(const AppState& state, int index) { return Element(state.ModelOptions, index); }

ParameterSlot Slot(const char* label, int index) { return {QString::fromUtf8(label), index}; }

CurveTexts Polynomial(const AppState& state) {
  if (Option(state, 0) == 2) {
    return {QStringLiteral("二次曲线回归"),
            QStringLiteral("方程: y = a + b*x + c*x^2"),
            {Slot("a    =", 0), Slot("b    =", 1), Slot("c    =", 2)}};
  }
  return {QStringLiteral("三次曲线回归"),
          QStringLiteral("方程: y = a + b*x + c*x^2 + d*x^3"),
          {Slot("a    =", 0), Slot("b    =", 1), Slot("c    =", 2), Slot("d    =", 3)}};
}

CurveTexts IncreasingExponential(const AppState& state) {
  const bool constantTerm = Option(state, 0) == 1;
  CurveTexts texts{QStringLiteral("指数曲线拟合"),
                   QStringLiteral("方程: y = ") + (constantTerm ? QStringLiteral("Ymin + ") : "") +
                       QStringLiteral("A [1 - e^(-k*x)]"),
                   {}};
  if (constantTerm) texts.Slots.push_back(Slot("Ymin =", 0));
  texts.Slots.push_back(Slot("A    =", 1));
  texts.Slots.push_back(Slot("k    =", 2));
  return texts;
}

CurveTexts Logistic(const AppState& state) {
  CurveTexts texts{QStringLiteral("Logistic曲线拟合"),
                   Option(state, 0) != 0
                       ? QStringLiteral("方程: y = A + (B - A) / [1 + e^(-a*x + b)]")
                       : QStringLiteral("方程: y = B / [1 + e^(-a*x + b)]"),
                   {}};
  if (Option(state, 0) == 1) texts.Slots.push_back(Slot("A    =", 0));
  texts.Slots.push_back(Slot("B    =", 1));
  texts.Slots.push_back(Slot("a    =", 2));
  texts.Slots.push_back(Slot("b    =", 3));
  texts.GeneralForm = Option(state, 1) == 1;
  if (texts.GeneralForm) texts.Slots.push_back(Slot("n    =", 4));
  return texts;
}

std::vector<ParameterSlot> FourParameterSlots() {
  return {Slot("A    =", 0), Slot("B    =", 1), Slot("C    =", 2), Slot("D    =", 3)};
}

CurveTexts TextsFor(const AppState& state) {
  switch (state.CurveCode) {
    case kLineCode:
      return {QStringLiteral("直线回归"),
              QStringLiteral("方程: y = a + b*x"),
              {Slot("a    =", 0), Slot("b    =", 1)}};
    case kPolynomialCode:
      return Polynomial(state);
    case kIncreasingExponentialCode:
      return IncreasingExponential(state);
    case kHillCode:
      return {QStringLiteral("Hill曲线拟合"),
              QStringLiteral("方程: y = ymax * x^n / (k^n + x^n)"),
              {Slot("ymax =", 0), Slot("k    =", 1), Slot("n    =", 2)}};
    case kLogisticCode:
      return Logistic(state);
    case kFourPlCode:
      return {QStringLiteral("四参数Logistic曲线拟合"),
              QStringLiteral("方程: y = (A - D) / [1 + (x/C)^B] + D"), FourParameterSlots()};
    case kFivePlCode: {
      CurveTexts texts{QStringLiteral("五参数Logistic曲线拟合"),
                       QStringLiteral("方程: y = (A - D) / [(1 + (x/C)^B)]^n + D"),
                       FourParameterSlots()};
      texts.Slots.push_back(Slot("n    =", 4));
      return texts;
    }
    case kLogitLogCode:
      return {QStringLiteral("Logit-log 直线回归"),
              QStringLiteral("令 p = OD/OD0,         q = 1 - p,\r\n"
                             "   y = ln (p / q),     x = lg (浓度),\r\n"
                             "其中: OD  为反应值,\r\n"
                             "      OD0 为浓度为 0 的反应值的均值,\r\n"
                             "则方程为:\r\n"
                             "y = a + b*x"),
              {Slot("a    =", 0), Slot("b    =", 1)}};
    default:
      return {};
  }
}

}  // namespace

QString ReportHeading(const AppState& state) {
  const CurveTexts texts = TextsFor(state);
  if (texts.Title.isEmpty()) return {};
  const QString prefix = texts.GeneralForm ? QStringLiteral("一般形式的") : QString();
  const QString suffix = texts.GeneralForm ? QStringLiteral("^n") : QString();
  return prefix + texts.Title + kLineBreak + kLineBreak + EqualsLine() + texts.Equation + suffix +
         kLineBreak;
}

QString CurveEquation(const AppState& state) {
  const CurveTexts texts = TextsFor(state);
  return texts.Equation + (texts.GeneralForm ? QStringLiteral("^n") : QString());
}

QString ReportParameterLines(const AppState& state) {
  QString lines;
  for (const ParameterSlot& slot : TextsFor(state).Slots) {
    lines += slot.Label + FormatFixed(15, 5, Element(state.Params, slot.Index)) + kLineBreak;
  }
  return lines;
}

std::vector<ReportParameter> ReportParameters(const AppState& state) {
  std::vector<ReportParameter> parameters;
  for (const ParameterSlot& slot : TextsFor(state).Slots) {
    parameters.push_back({slot.Label.chopped(1).trimmed(), slot.Index});  // "Ymin =" -> "Ymin"
  }
  return parameters;
}

}  // namespace core
