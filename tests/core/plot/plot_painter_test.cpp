#include "core/plot/plot_painter.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRect>
#include <QRegion>
#include <cmath>

#include "core/fitted_state.h"
#include "core/plot/axis_labels.h"
#include "core/plot/tcolor.h"
#include "numeric/arithmetic_fault.h"

namespace core {
namespace {

using testing::FittedState;

// Colours as stored: red in the low byte.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kGreen = 0x00FF00;
constexpr TColor kBlue = 0xFF0000;

class PlotTest : public ::testing::Test {
 protected:
  static void UseDistinctColours(AppState& state) {
    state.Settings.PointColor = kRed;
    state.Settings.CurveColor = kGreen;
    state.Settings.GridColor = kBlue;
  }

  static bool Is(const QImage& picture, int x, int y, TColor color) {
    return picture.valid(x, y) && QColor(picture.pixel(x, y)) == ToQColor(color);
  }

  static int CountIn(const QImage& picture, const QRect& area, TColor color) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) count += Is(picture, x, y, color);
    }
    return count;
  }

  static bool InkIn(const QImage& picture, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (picture.valid(x, y) && QColor(picture.pixel(x, y)) != QColor(Qt::white)) return true;
      }
    }
    return false;
  }

  // The bounding box of the non-white pixels in an area.
  static QRect InkBox(const QImage& picture, const QRect& area) {
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) {
        if (QColor(picture.pixel(x, y)) != QColor(Qt::white)) box |= QRect(x, y, 1, 1);
      }
    }
    return box;
  }

  // The points 0, 1, 2, 5, 10 on y = x: both axes 0..10 in steps of 2.
  static AppState StraightLine() {
    AppState state = FittedState(0, {0, 1}, {}, {{0, 0}, {1, 1}, {2, 2}, {5, 5}, {10, 10}});
    UseDistinctColours(state);
    return state;
  }
};

TEST_F(PlotTest, PlotAreaLeavesRoomForTheTickLabels) {
  AppState state = StraightLine();
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout layout = DrawCurve(state, picture);

  EXPECT_DOUBLE_EQ(state.Settings.XStart, 0);
  EXPECT_DOUBLE_EQ(state.Settings.XEnd, 10);
  EXPECT_DOUBLE_EQ(state.Settings.XStep, 2);
  EXPECT_DOUBLE_EQ(state.Settings.YStep, 2);
  EXPECT_EQ(layout.XTicks, 5);
  EXPECT_EQ(layout.YTicks, 5);
  const QFontMetrics metrics(PlotFont());
  const int widest = metrics.horizontalAdvance(QStringLiteral("10"));
  EXPECT_EQ(layout.Left, widest + 20);
  EXPECT_EQ(layout.Right, 429 - 10 - widest);
  EXPECT_EQ(layout.Top, 20);
  EXPECT_EQ(layout.Bottom, 405 - 33);
  // The frame.
  const TColor black = 0;
  EXPECT_TRUE(Is(picture, layout.Left, (layout.Top + layout.Bottom) / 2, black));
  EXPECT_TRUE(Is(picture, layout.Right, (layout.Top + layout.Bottom) / 2, black));
  EXPECT_TRUE(Is(picture, (layout.Left + layout.Right) / 2, layout.Top, black));
  EXPECT_TRUE(Is(picture, (layout.Left + layout.Right) / 2, layout.Bottom, black));
}

TEST_F(PlotTest, TickLabelsSitBesideTheirTicks) {
  AppState state = StraightLine();
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, picture);
  const QFontMetrics metrics(PlotFont());
  const int height = metrics.height();
  // X label of tick t below the frame from px - 4; Y label of tick u left of the frame at py - 6.
  for (int t = 0; t <= l.XTicks; ++t) {
    const int px = TickColumn(l, state.Settings, t);
    const QString label = XAxisLabel(state, 2.0 * t);
    const QRect area(px - 4, l.Bottom + 1, metrics.horizontalAdvance(label), height - 1);
    EXPECT_TRUE(InkIn(picture, area)) << "X tick " << t;
    EXPECT_FALSE(InkIn(picture, area.translated(0, height + 1).adjusted(0, 0, 0, -height / 2)))
        << "nothing right below the X label " << t << " but the title";
  }
  for (int u = 0; u <= l.YTicks; ++u) {
    const int py = TickRow(l, state.Settings, u);
    const QString label = YAxisLabel(state, 2.0 * u);
    const int width = metrics.horizontalAdvance(label);
    EXPECT_TRUE(InkIn(picture, QRect(l.Left - width - 4, py - 6, width, height))) << "Y tick " << u;
    if (u > 0) {  // the X label of tick 0 reaches under the first Y label
      EXPECT_FALSE(InkIn(picture, QRect(l.Left - 3, py - 6, 2, height))) << "gap at Y tick " << u;
    }
  }
}

TEST_F(PlotTest, TitlesCentredBelowAndAlongTheLeftEdgeReadingUpwards) {
  AppState state = StraightLine();
  state.Inputs.XTitle = QStringLiteral("浓度 ng/ml");
  // Ink only at the start of the text: reading upwards puts it at the bottom of the title.
  state.Inputs.YTitle = QStringLiteral("I                    ");
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, picture);
  QFont bold = PlotFont();
  bold.setBold(true);
  const QFontMetrics metrics(bold);

  const QRect xTitle = InkBox(
      picture, QRect(l.Left, l.Bottom + 15, l.Right - l.Left, picture.height() - l.Bottom - 15));
  ASSERT_FALSE(xTitle.isNull());
  const int xWidth = metrics.horizontalAdvance(state.Inputs.XTitle);
  EXPECT_NEAR(xTitle.center().x(), l.Left + (l.Right - l.Left) / 2, 3);
  EXPECT_NEAR(xTitle.width(), xWidth, 3);

  const QRect yTitle = InkBox(picture, QRect(0, 0, metrics.height(), picture.height()));
  ASSERT_FALSE(yTitle.isNull());
  const int yWidth = metrics.horizontalAdvance(state.Inputs.YTitle);
  const int titleBottom = l.Bottom - (l.Bottom - l.Top - yWidth) / 2;
  EXPECT_GT(yTitle.width(), yTitle.height());  // the "I" lies on its side
  EXPECT_LE(yTitle.bottom(), titleBottom);
  EXPECT_GE(yTitle.top(), titleBottom - metrics.horizontalAdvance(QStringLiteral("I")) - 3);
  EXPECT_GE(yTitle.left(), 1);
}

TEST_F(PlotTest, PointsAreFilledCirclesInPointColour) {
  // The curve y = 100 lies above the plot and is not drawn at all.
  AppState state = FittedState(0, {100, 0}, {}, {{0, 0}, {1, 1}, {2, 2}, {5, 5}, {10, 10}});
  UseDistinctColours(state);
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, picture);
  for (double v : {0.0, 1.0, 2.0, 5.0, 10.0}) {
    const int px = static_cast<int>(v / 10 * (l.Right - l.Left) + l.Left);
    const int py = static_cast<int>(l.Bottom - v / 10 * (l.Bottom - l.Top));
    EXPECT_EQ(PixelColumn(l, state.Settings, v), px);
    EXPECT_EQ(PixelRow(l, state.Settings, v), py);
    for (const QPoint d :
         {QPoint(0, 0), QPoint(5, 0), QPoint(-5, 0), QPoint(0, 5), QPoint(3, -3)}) {
      EXPECT_TRUE(Is(picture, px + d.x(), py + d.y(), kRed))
          << v << " offset " << d.x() << "," << d.y();
    }
    EXPECT_FALSE(Is(picture, px + 5, py + 5, kRed)) << "round, not square, at " << v;
  }
  EXPECT_EQ(CountIn(picture, picture.rect(), kGreen), 0);
}

// y = 0.5 + 4 (x - 1)^2 on an axis from 0 to 1: the curve comes in at x = 0.5, turns at x = 1 and
// leaves at x = 1.5.
class ClippedCurveTest : public PlotTest {
 protected:
  void SetUp() override {
    state = FittedState(2, {4.5, -8, 4}, {2}, {{0, 0.2}, {1, 0.4}, {2, 0.8}});
    UseDistinctColours(state);
    state.Settings.YAutoScale = false;
    state.Settings.YStart = 0;
    state.Settings.YEnd = 1;
    state.Settings.YStep = 0.2;
    picture = QImage(kPictureSize, QImage::Format_RGB32);
    layout = DrawCurve(state, picture);
  }

  int CurvePixelsInColumnAt(double x) const {
    const int px = PixelColumn(layout, state.Settings, x);
    return CountIn(picture, QRect(px, layout.Top, 1, layout.Bottom - layout.Top + 1), kGreen);
  }

  AppState state;
  QImage picture;
  PlotLayout layout;
};

TEST_F(ClippedCurveTest, NoCurvePixelOutsideThePlotArea) {
  const QRect plot(QPoint(layout.Left, layout.Top), QPoint(layout.Right, layout.Bottom));
  int inside = 0, outside = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (Is(picture, x, y, kGreen)) ++(plot.contains(x, y) ? inside : outside);
    }
  }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
}

TEST_F(ClippedCurveTest, InterruptedWhereItLeavesAndResumedWhereItComesBack) {
  EXPECT_EQ(CurvePixelsInColumnAt(0.2), 0);
  EXPECT_GT(CurvePixelsInColumnAt(0.7), 0);
  EXPECT_GT(CurvePixelsInColumnAt(1.0), 0);
  EXPECT_GT(CurvePixelsInColumnAt(1.3), 0);
  EXPECT_EQ(CurvePixelsInColumnAt(1.8), 0);
  // At its lowest the curve is at 0.5.
  const int px = PixelColumn(layout, state.Settings, 1.0);
  const int py = PixelRow(layout, state.Settings, 0.5);
  EXPECT_GT(CountIn(picture, QRect(px - 1, py - 2, 3, 5), kGreen), 0);
}

TEST_F(PlotTest, CurveEndsWhereItCannotBeEvaluated) {
  // Logistic 0.5 + 0.5 / (e^(100 x) + 1): e^(100 x) overflows beyond x = 7.09.
  AppState state =
      FittedState(11, {0.5, 1, -100, 0}, {1, 0}, {{0, 0}, {2, 0.5}, {10, 1}, {5, 0.5}});
  UseDistinctColours(state);
  numeric::ClearFaultFlags();
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, picture);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
  auto curveAt = [&](double x) {
    const int px = PixelColumn(l, state.Settings, x);
    return CountIn(picture, QRect(px, l.Top, 1, l.Bottom - l.Top + 1), kGreen);
  };
  EXPECT_GT(curveAt(1), 0);
  EXPECT_GT(curveAt(7), 0);
  EXPECT_EQ(curveAt(7.3), 0);
  EXPECT_EQ(curveAt(9), 0);
}

TEST_F(PlotTest, DottedGridLinesOrShortTicks) {
  AppState state = StraightLine();
  state.Settings.CurveColor = 0xFFFFFF;  // out of the way
  state.Settings.PointColor = 0xFFFFFF;
  QImage grid(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, grid);
  const int px = TickColumn(l, state.Settings, 2);
  const int py = TickRow(l, state.Settings, 2);
  const int gridDots = CountIn(grid, QRect(px, l.Top + 1, 1, l.Bottom - l.Top - 2), kBlue);
  EXPECT_GT(gridDots, (l.Bottom - l.Top) / 4);
  EXPECT_LT(gridDots, l.Bottom - l.Top - 3);  // dotted, not solid
  EXPECT_GT(CountIn(grid, QRect(l.Left + 1, py, l.Right - l.Left - 1, 1), kBlue), 0);

  state.Settings.XPlotGrid = false;
  state.Settings.YPlotGrid = false;
  QImage ticks(kPictureSize, QImage::Format_RGB32);
  DrawCurve(state, ticks);
  const QRect inner(QPoint(l.Left + 6, l.Top + 1), QPoint(l.Right - 1, l.Bottom - 6));
  EXPECT_EQ(CountIn(ticks, inner, kBlue), 0);
  EXPECT_GT(CountIn(ticks, QRect(px, l.Bottom - 5, 1, 4), kBlue), 0);
  EXPECT_GT(CountIn(ticks, QRect(l.Left + 1, py, 5, 1), kBlue), 0);
}

struct ManualRange {
  const char* name;
  double start, end, step;
};

TEST_F(PlotTest, UnusableManualRangesFallBackToAutomaticScaling) {
  const ManualRange ranges[] = {
      {"start above end", 10, 0, 2},
      {"start equal to end", 5, 5, 1},
      {"zero step", 0, 10, 0},
      {"negative step", 0, 10, -2},
      {"far too many ticks", 0, 10, 1e-9},
      {"not a number", std::nan(""), 10, 2},
  };
  for (const ManualRange& r : ranges) {
    AppState state = StraightLine();
    state.Settings.XAutoScale = false;
    state.Settings.XStart = r.start;
    state.Settings.XEnd = r.end;
    state.Settings.XStep = r.step;
    QImage picture(kPictureSize, QImage::Format_RGB32);
    const PlotLayout l = DrawCurve(state, picture);
    EXPECT_DOUBLE_EQ(state.Settings.XStart, 0) << r.name;
    EXPECT_DOUBLE_EQ(state.Settings.XEnd, 10) << r.name;
    EXPECT_DOUBLE_EQ(state.Settings.XStep, 2) << r.name;
    EXPECT_EQ(l.XTicks, 5) << r.name;
  }
}

TEST_F(PlotTest, ManualRangesAreUsedAsSet) {
  AppState state = StraightLine();
  state.Settings.XAutoScale = false;
  state.Settings.XStart = -5;
  state.Settings.XEnd = 20;
  state.Settings.XStep = 5;
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, picture);
  EXPECT_EQ(l.XTicks, 5);
  EXPECT_DOUBLE_EQ(state.Settings.XStart, -5);
  EXPECT_EQ(PixelColumn(l, state.Settings, 0), static_cast<int>(0.2 * (l.Right - l.Left) + l.Left));
}

TEST_F(PlotTest, EqualResponsesAndFarAwayPointsStillDraw) {
  AppState state = FittedState(0, {2, 0}, {}, {{1, 2}, {2, 2}, {3, 2}, {1e300, 2}});
  UseDistinctColours(state);
  state.Settings.XAutoScale = false;
  state.Settings.XStart = 0;
  state.Settings.XEnd = 4;
  state.Settings.XStep = 1;
  numeric::ClearFaultFlags();
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, picture);
  EXPECT_FALSE(numeric::FaultFlagsRaised());
  EXPECT_DOUBLE_EQ(state.Settings.YStart, 0);  // 2 spread to 0..4
  EXPECT_DOUBLE_EQ(state.Settings.YEnd, 4);
  const int py = PixelRow(l, state.Settings, 2);
  EXPECT_GT(CountIn(picture, QRect(l.Left + 1, py - 1, l.Right - l.Left - 1, 3), kGreen), 100);
}

// Both axes log10, shown in original values, with manual steps so fine that neighbouring labels
// ("1.778279", "3.162278", … "316.227766" over "1000") would run into each other.
TEST_F(PlotTest, CollidingTickLabelsAreLeftOutButEveryGridLineStays) {
  AppState state = FittedState(0, {0, 1}, {}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
  UseDistinctColours(state);
  state.Settings.CurveColor = state.Settings.PointColor = 0xFFFFFF;  // out of the way
  state.Inputs.XTransform = state.Inputs.YTransform = 2;             // log10
  state.Settings.XShowTransformed = state.Settings.YShowTransformed = false;
  state.Settings.XAutoScale = state.Settings.YAutoScale = false;
  state.Settings.XStart = state.Settings.YStart = 0;
  state.Settings.XEnd = state.Settings.YEnd = 4;
  state.Settings.XStep = 0.25;
  state.Settings.YStep = 0.125;
  state.Inputs.XTitle = QStringLiteral("浓度 (ng/ml)");
  state.Inputs.YTitle = QStringLiteral("OD 450");
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, picture);
  const QFontMetrics metrics(PlotFont());
  const int blank = metrics.horizontalAdvance(QLatin1Char(' '));

  ASSERT_EQ(l.XTicks, 16);
  ASSERT_EQ(l.YTicks, 32);
  // Labels were left out on both axes, the first and the last of each stayed.
  EXPECT_LT(l.XLabelBoxes.size(), 17u);
  EXPECT_LT(l.YLabelBoxes.size(), 33u);
  ASSERT_GE(l.XLabelBoxes.size(), 2u);
  ASSERT_GE(l.YLabelBoxes.size(), 2u);
  EXPECT_EQ(l.XLabelBoxes.front().left(), TickColumn(l, state.Settings, 0) - 4);
  EXPECT_EQ(l.XLabelBoxes.back().left(), TickColumn(l, state.Settings, 16) - 4);
  EXPECT_EQ(l.YLabelBoxes.front().top(), TickRow(l, state.Settings, 0) - 6);
  EXPECT_EQ(l.YLabelBoxes.back().top(), TickRow(l, state.Settings, 32) - 6);
  // The labels drawn keep a blank between them side by side and do not overlap one above the
  // other, and each of them is there.
  for (std::size_t i = 1; i < l.XLabelBoxes.size(); ++i) {
    EXPECT_GE(l.XLabelBoxes[i].left() - l.XLabelBoxes[i - 1].right() - 1, blank) << i;
  }
  for (std::size_t i = 1; i < l.YLabelBoxes.size(); ++i) {
    EXPECT_FALSE(l.YLabelBoxes[i].intersects(l.YLabelBoxes[i - 1])) << i;
  }
  for (const QRect& box : l.XLabelBoxes) EXPECT_TRUE(InkIn(picture, box));
  for (const QRect& box : l.YLabelBoxes) EXPECT_TRUE(InkIn(picture, box));
  // No label touches a title: the X title below the X labels, the Y title left of the Y labels.
  const QRect xTitle = InkBox(
      picture, QRect(l.Left, l.Bottom + 15, l.Right - l.Left, picture.height() - l.Bottom - 15));
  const QRect yTitle = InkBox(picture, QRect(0, l.Top, 15, l.Bottom - l.Top));
  ASSERT_FALSE(xTitle.isNull());
  ASSERT_FALSE(yTitle.isNull());
  for (const QRect& box : l.XLabelBoxes) EXPECT_FALSE(box.intersects(xTitle));
  for (const QRect& box : l.YLabelBoxes) EXPECT_FALSE(box.intersects(yTitle));
  // Nothing is written between the Y labels drawn, left of the frame.
  const QRect yLabelColumn(0, l.Top - 6, l.Left - 4, l.Bottom - l.Top + 12);
  QRegion yLabelInk(yLabelColumn);
  for (const QRect& box : l.YLabelBoxes) yLabelInk -= box;
  for (const QRect& gap : yLabelInk) {
    EXPECT_EQ(InkBox(picture, gap.intersected(QRect(16, 0, picture.width(), picture.height()))),
              QRect())
        << "ink between the Y labels at " << gap.top();
  }
  // Every tick inside the frame keeps its dotted grid line.
  for (int t = 1; t < l.XTicks; ++t) {
    const int px = TickColumn(l, state.Settings, t);
    EXPECT_GT(CountIn(picture, QRect(px, l.Top + 1, 1, l.Bottom - l.Top - 2), kBlue),
              (l.Bottom - l.Top) / 4)
        << "X grid line " << t;
  }
  for (int u = 1; u < l.YTicks; ++u) {
    const int py = TickRow(l, state.Settings, u);
    EXPECT_GT(CountIn(picture, QRect(l.Left + 1, py, l.Right - l.Left - 2, 1), kBlue),
              (l.Right - l.Left) / 4)
        << "Y grid line " << u;
  }
}

TEST_F(PlotTest, LabelsThatDoNotCollideAreAllDrawn) {
  AppState state = StraightLine();
  QImage picture(kPictureSize, QImage::Format_RGB32);
  const PlotLayout l = DrawCurve(state, picture);
  EXPECT_EQ(l.XLabelBoxes.size(), static_cast<std::size_t>(l.XTicks + 1));
  EXPECT_EQ(l.YLabelBoxes.size(), static_cast<std::size_t>(l.YTicks + 1));
}

TEST_F(PlotTest, KeepsAFaultRaisedBeforeTheDrawing) {
  AppState state = StraightLine();
  numeric::ClearFaultFlags();
  volatile double zero = 0;
  volatile double quotient = 1 / zero;
  (void)quotient;
  DrawCurve(state, kPictureSize);
  EXPECT_TRUE(numeric::FaultFlagsRaised());
  numeric::ClearFaultFlags();
}

}  // namespace
}  // namespace core
