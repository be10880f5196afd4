// The graph properties dialog's logic: the choices its controls start with, and the settings
// that confirming them gives. The dialog itself only shows and collects them.
#pragma once

#include <QString>
#include <optional>

#include "core/settings/preferences.h"

namespace core {

struct ImagePropertyChoices {
  bool XShowTransformed = true;  // RadioGroup1 item 1 "转换后的值", item 0 "原值"
  bool YShowTransformed = true;  // RadioGroup2
  bool XManual = false;          // RadioGroup3 item 1 "手动", item 0 "自动"
  bool YManual = false;          // RadioGroup4
  QString XStart, XEnd, XStep;   // Edit1..Edit3, in the fit's transformed units
  QString YStart, YEnd, YStep;   // Edit4..Edit6
  bool XPlotGrid = true;         // CheckBox1
  bool YPlotGrid = true;         // CheckBox2
  TColor FrameColor = 0;         // ColorBox1
  TColor GridColor = 0;          // ColorBox2
  TColor CurveColor = 0;         // ColorBox3
  TColor PointColor = 0;         // ColorBox4
  TColor ValColor = 0;           // ColorBox5
};

inline const QString kAxisNumberFormatMessage = QStringLiteral("X或Y轴数值设置请使用数字格式");

// Why OK cannot take the choices: the message for the error box and the range edit it concerns
// (0..5 for Edit1..Edit6: X start, end, step, Y start, end, step).
struct ImagePropertyRefusal {
  QString message;
  int edit = 0;
};

// The ranges are shown with FloatToText: after a fit they are the automatic ranges of the last
// drawing.
ImagePropertyChoices ImagePropertyChoicesFor(const Preferences& settings);

// Nothing when OK may take the choices. Otherwise kAxisNumberFormatMessage when an edit of a
// manual axis is not a number; failing that, for the first manual axis (X before Y) whose numbers
// cannot be drawn, a message that says why (start not below end, step not positive, too many
// intervals), rather than letting the drawing replace them silently with an automatic range.
std::optional<ImagePropertyRefusal> RefuseImagePropertyChoices(const ImagePropertyChoices& choices);

// The settings with the choices applied. Nothing when an axis set to manual has a range edit that
// does not read as a number; the edits of an automatic axis are not looked at, and its range
// stays as it was.
std::optional<Preferences> ApplyImagePropertyChoices(const Preferences& settings,
                                                     const ImagePropertyChoices& choices);

}  // namespace core
