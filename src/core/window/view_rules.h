// What the window shows in each view: the visibility, enabled state and captions of the controls
// as a function of the view and CurveCode. The window applies the result; it decides nothing
// itself.
#pragma once

#include <QString>

#include "core/app_state.h"

namespace core {

struct ViewRules {
  bool gridVisible = false;          // StringGrid1
  bool imageVisible = false;         // Image1
  bool memoVisible = false;          // Memo1
  bool listControlsVisible = false;  // Label4, Edit1, Button7, ListView1
  // ComboBox1..3, CheckBox1..3, Edit2..4: the inputs of a calculation change only in the table.
  bool inputsEnabled = false;
  bool button2Visible = false, button2Enabled = false;  // "由Y计算X"
  bool button3Visible = false, button3Enabled = false;  // "由X计算Y"
  bool button7Default = false;                          // Enter computes the typed entries
  bool button8Visible = false, button8Enabled = false;  // report
  bool button9Visible = false;                          // clear
  bool button10Enabled = false;                         // paste
  QString button1Caption;
  // List views only: Edit1 emptied and focused, the list refilled from its inputs, and the
  // captions of Label4 and of the list's two columns.
  bool listView = false;
  QString label4Caption, listColumn0Caption, listColumn1Caption;
};

ViewRules ViewRulesFor(View view, int curveCode);

}  // namespace core
