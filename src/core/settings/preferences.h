// The settings that govern the look of the data table and the plot. The first group persists in
// "Preference.ini"; the axis settings live only while the program runs.
#pragma once

#include <cstdint>

namespace core {

// A colour as stored: red in the low byte, green in the next, blue in the third (255 = red).
using TColor = uint32_t;

struct Preferences {
  // Section "Image".
  bool XPlotGrid = true;  // vertical grid lines
  bool YPlotGrid = true;  // horizontal grid lines
  TColor FrameColor = 0;  // black
  TColor GridColor = 0;
  TColor CurveColor = 255;  // red
  TColor PointColor = 255;
  TColor ValColor = 0;  // tick labels
  // Section "Editor".
  bool FixedDecPoint = true;  // numbers in the grid drawn with Decimals fixed decimals
  int Decimals = 5;
  TColor NumColor = 0;    // cells that hold a number
  TColor NANColor = 255;  // cells that hold anything else
  // Section "Application": changed only by editing the file.
  bool ReadSettings = true;
  bool SaveSettings = true;
  // Not stored.
  bool XShowTransformed = true;
  bool YShowTransformed = true;
  bool XAutoScale = true;  // set again by every Regress command
  bool YAutoScale = true;
  double XStart = 0, XEnd = 0, XStep = 1;  // in the fit's transformed units
  double YStart = 0, YEnd = 0, YStep = 1;

  friend bool operator==(const Preferences&, const Preferences&) = default;
};

}  // namespace core
