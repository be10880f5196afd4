#include "app/core/image_properties.h"

#include "app/core/float_text.h"

namespace core {
namespace {

struct AxisRange {
  double Start = 0, End = 0, Step = 1;
};

// All three texts must parse or the whole range is dropped, so a caller sees either a complete
// range or none. Order and step sign are not judged here.
std::optional<AxisRange> ReadAxisRange(const QString& start,
                                       const QString& end,
                                       const QString& step) {
  const std::optional<double> startValue = TextToFloat(start);
  const std::optional<double> endValue = TextToFloat(end);
  const std::optional<double> stepValue = TextToFloat(step);
  if (!startValue || !endValue || !stepValue) return std::nullopt;
  return AxisRange{*startValue, *endValue, *stepValue};
}

}  // namespace

ImagePropertyChoices ImagePropertyChoicesFor(const Preferences& settings) {
  ImagePropertyChoices choices;
  choices.XShowTransformed = settings.XShowTransformed;
  choices.YShowTransformed = settings.YShowTransformed;
  // The settings store automatic scaling but the choices store manual, hence the inversion here
  // and its mirror in ApplyImagePropertyChoices.
  choices.XManual = !settings.XAutoScale;
  choices.YManual = !settings.YAutoScale;
  // The text holds up to 15 significant digits, so a manual range confirmed without editing can
  // differ from the stored double in its last bits.
  choices.XStart = FloatToText(settings.XStart);
  choices.XEnd = FloatToText(settings.XEnd);
  choices.XStep = FloatToText(settings.XStep);
  choices.YStart = FloatToText(settings.YStart);
  choices.YEnd = FloatToText(settings.YEnd);
  choices.YStep = FloatToText(settings.YStep);
  choices.XPlotGrid = settings.XPlotGrid;
  choices.YPlotGrid = settings.YPlotGrid;
  choices.FrameColor = settings.FrameColor;
  choices.GridColor = settings.GridColor;
  choices.CurveColor = settings.CurveColor;
  choices.PointColor = settings.PointColor;
  choices.ValColor = settings.ValColor;
  return choices;
}

std::optional<Preferences> ApplyImagePropertyChoices(const Preferences& settings,
                                                     const ImagePropertyChoices& choices) {
  // Working on a copy carries over whatever is not assigned below, and lets a failed axis return
  // nothing while the caller's settings stay untouched.
  Preferences result = settings;
  result.XAutoScale = !choices.XManual;
  if (choices.XManual) {
    const std::optional<AxisRange> x = ReadAxisRange(choices.XStart, choices.XEnd, choices.XStep);
    if (!x) return std::nullopt;
    result.XStart = x->Start;
    result.XEnd = x->End;
    result.XStep = x->Step;
  }
  result.YAutoScale = !choices.YManual;
  if (choices.YManual) {
    const std::optional<AxisRange> y = ReadAxisRange(choices.YStart, choices.YEnd, choices.YStep);
    if (!y) return std::nullopt;
    result.YStart = y->Start;
    result.YEnd = y->End;
    result.YStep = y->Step;
  }
  result.XShowTransformed = choices.XShowTransformed;
  result.YShowTransformed = choices.YShowTransformed;
  result.XPlotGrid = choices.XPlotGrid;
  result.YPlotGrid = choices.YPlotGrid;
  result.FrameColor = choices.FrameColor;
  result.GridColor = choices.GridColor;
  result.CurveColor = choices.CurveColor;
  result.PointColor = choices.PointColor;
  result.ValColor = choices.ValColor;
  return result;
}

}  // namespace core
