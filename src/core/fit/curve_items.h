// The ten curve models of the model box: caption, name, CurveCode (a catalogue model code below
// 100; 100 the cubic spline and 101 the logit-log line, which the application computes itself)
// and which option check boxes the model uses.
#pragma once

#include <QString>
#include <array>

namespace core {

struct CurveItem {
  QString caption;
  QString name;  // the command line's word for the item ("4pl"), matched without regard to case
  int curveCode = 0;
  bool showsGeneralForm = false;   // CheckBox1 "使用Logistic的一般形式(&G)"
  bool showsConstantTerm = false;  // CheckBox2 "含有常数项(&T)"
};

inline constexpr int kCurveItemCount = 10;

const std::array<CurveItem, kCurveItemCount>& CurveItems();

// The item whose name is `name` (in any case), or -1.
int CurveItemNamed(const QString& name);

}  // namespace core
