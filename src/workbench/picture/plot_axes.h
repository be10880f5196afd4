// The results picture's axes: their ranges and ticks. X is logarithmic by whole decades when
// every value is positive (the decades labelled, minor ticks at 2..9 times each decade), linear
// otherwise; Y is linear (both linear ones as core::AutoScaleAxis scales them). An end of an axis
// is widened by kEndPad of its length where a value lies within that much of it, so that a
// standard, a sample or the LLOQ/ULOQ line there stays clear of the frame.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <vector>

#include "numeric/matrices.h"

namespace workbench {

inline constexpr double kEndPad = 0.04;

struct PlotTick {
  double Value = 0;
  int Pixel = 0;  // column of an X tick, row of a Y tick
  bool Major = true;
  QString Label;  // empty for minor ticks and for majors left unlabelled for want of room
};

struct PlotAxis {
  bool Log = false;
  double Low = 0, High = 1;  // the values at the frame's two ends
  std::vector<PlotTick> Ticks;
};

// The values from index 1, as core::AutoScaleAxis reads them; labels with `digits` significant
// digits as the results window writes numbers in text (results/shown_numbers.h).
PlotAxis ScaleXAxis(const numeric::TVector& values, int digits);
PlotAxis ScaleYAxis(const numeric::TVector& values, int digits);

// Labels that would touch their neighbour are dropped, from the first on (the ticks placed).
void ThinXLabels(std::vector<PlotTick>& ticks, const QFontMetrics& metrics);
void ThinYLabels(std::vector<PlotTick>& ticks, const QFontMetrics& metrics);
int WidestLabel(const std::vector<PlotTick>& ticks, const QFontMetrics& metrics);

}  // namespace workbench
