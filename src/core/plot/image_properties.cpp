#include "core/plot/image_properties.h"

#include <array>
#include <vector>

#include "core/fault_flags_keeper.h"
#include "core/plot/axis_scale.h"
#include "core/window/float_text.h"

namespace core {
namespace {

struct AxisRange {
  double Start = 0, End = 0, Step = 1;
};

std::optional<AxisRange> ReadAxisRange(const QString& start,
                                       const QString& end,
                                       const QString& step) {
  const std::optional<double> startValue = TextToFloat(start);
  const std::optional<double> endValue = TextToFloat(end);
  const std::optional<double> stepValue = TextToFloat(step);
  if (!startValue || !endValue || !stepValue) return std::nullopt;
  return AxisRange{*startValue, *endValue, *stepValue};
}

// The three range edits of a manual axis, with the index of its start edit among the six.
struct ManualRange {
  QString axis;  // "X" or "Y"
  int firstEdit;
  std::array<QString, 3> texts;  // start, end, step
};

std::vector<ManualRange> ManualRanges(const ImagePropertyChoices& choices) {
  std::vector<ManualRange> ranges;
  if (choices.XManual) {
    ranges.push_back({QStringLiteral("X"), 0, {choices.XStart, choices.XEnd, choices.XStep}});
  }
  if (choices.YManual) {
    ranges.push_back({QStringLiteral("Y"), 3, {choices.YStart, choices.YEnd, choices.YStep}});
  }
  return ranges;
}

// Why a range of numbers cannot be drawn; nothing when it can.
std::optional<ImagePropertyRefusal> RefuseDrawing(const ManualRange& range,
                                                  double start,
                                                  double end,
                                                  double step) {
  constexpr int kStart = 0, kStep = 2;
  FaultFlagsKeeper keeper;  // a range that overflows is refused, not raised as a fault
  switch (CheckAxisRange(start, end, step)) {
    case AxisRangeFault::None:
      return std::nullopt;
    case AxisRangeFault::NotFinite:
      return ImagePropertyRefusal{kAxisNumberFormatMessage, range.firstEdit + kStart};
    case AxisRangeFault::StartNotBelowEnd:
      return ImagePropertyRefusal{range.axis + QStringLiteral("轴的起始值必须小于结束值"),
                                  range.firstEdit + kStart};
    case AxisRangeFault::StepNotPositive:
      return ImagePropertyRefusal{range.axis + QStringLiteral("轴的增量必须大于0"),
                                  range.firstEdit + kStep};
    case AxisRangeFault::TooManyIntervals:
      return ImagePropertyRefusal{
          range.axis + QStringLiteral("轴的增量太小: 从起始到结束最多%1个增量")
                           .arg(static_cast<int>(kMaxAxisIntervals)),
          range.firstEdit + kStep};
  }
  return std::nullopt;
}

}  // namespace

// Text that is not a number is refused first, on either axis, with the one message the dialog
// has always given for it.
std::optional<ImagePropertyRefusal> RefuseImagePropertyChoices(
    const ImagePropertyChoices& choices) {
  const std::vector<ManualRange> ranges = ManualRanges(choices);
  for (const ManualRange& range : ranges) {
    for (int i = 0; i < 3; ++i) {
      if (!TextToFloat(range.texts[i])) {
        return ImagePropertyRefusal{kAxisNumberFormatMessage, range.firstEdit + i};
      }
    }
  }
  for (const ManualRange& range : ranges) {
    if (auto refusal = RefuseDrawing(range, *TextToFloat(range.texts[0]),
                                     *TextToFloat(range.texts[1]), *TextToFloat(range.texts[2]))) {
      return refusal;
    }
  }
  return std::nullopt;
}

ImagePropertyChoices ImagePropertyChoicesFor(const Preferences& settings) {
  ImagePropertyChoices choices;
  choices.XShowTransformed = settings.XShowTransformed;
  choices.YShowTransformed = settings.YShowTransformed;
  choices.XManual = !settings.XAutoScale;
  choices.YManual = !settings.YAutoScale;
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
