// The results picture: a logarithmic X axis with decades and minor ticks when every
// concentration is positive, a linear one otherwise, both with room at an end where a value lies;
// LLOQ and ULOQ as dashed lines at their concentrations, visible at the standards' ends; each
// sample's marker at its concentration and mean response with its interval as a bar, all within
// the frame; the samples named beside their markers where there is room, the others in the
// legend; a sample found by a click, and the picked one standing out.
#include "workbench/picture/assay_plot.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {
namespace {

using assay::testing::AssayTest;
using assay::testing::Curve;
using assay::testing::Fitted;
using assay::testing::RowsOf;

const QSize kPicture(640, 480);

// The bench's 4PL plate with every other well 12 % off: intervals wide enough to see.
assay::testing::Rows NoisyPlate() {
  assay::testing::Rows rows = core::testing::BenchRows("elisa4pl_2fold_dup.tsv");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const double factor = i % 2 == 0 ? 1.12 : 0.88;
    rows[i].second = QString::number(rows[i].second.toDouble() * factor, 'g', 17);
  }
  return rows;
}

std::vector<assay::SampleInput> Samples() {
  return {{"S1", 0.5, 1}, {"S1", 0.52, 1}, {"S2", 1.6, 4}, {"S3", 2.4, 1}, {"S3", 2.45, 1}};
}

TEST_F(AssayTest, PositiveConcentrationsGetALogAxisWithDecadesAndMinorTicks) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, Samples());
  const AssayPlotLayout l = LayoutAssayPlot(result, kPicture, kDefaultDigits);
  ASSERT_TRUE(l.LogX);
  // The standards run from 7.8 to 1000: whole decades, and room beyond the last, where 1000 lies.
  EXPECT_EQ(l.XLow, 1);
  EXPECT_DOUBLE_EQ(std::log10(l.XHigh), 3 + kEndPad * 3);
  std::vector<double> majors;
  int minors = 0;
  for (const PlotTick& tick : l.XTicks) {
    if (tick.Major) {
      majors.push_back(tick.Value);
      EXPECT_EQ(tick.Label, QString::number(tick.Value)) << tick.Value;
    } else {
      ++minors;
      EXPECT_TRUE(tick.Label.isEmpty());
    }
  }
  EXPECT_EQ(majors, (std::vector<double>{1, 10, 100, 1000}));
  EXPECT_EQ(minors, 3 * 8);
  // Decades equally wide; 2 sits lg 2 of the way through its decade.
  const int decade = l.Column(10) - l.Column(1);
  EXPECT_EQ(l.Frame.left(), l.Column(1));
  EXPECT_EQ(l.Frame.right(), l.Column(l.XHigh));
  EXPECT_NEAR(l.Frame.right() - l.Column(1000), kEndPad * 3 * decade, 1);
  EXPECT_NEAR(l.Column(100) - l.Column(10), decade, 1);
  EXPECT_NEAR(l.Column(20) - l.Column(10), std::log10(2.0) * decade, 1);
  EXPECT_NEAR(l.XAt(l.Column(50)), 50, 50 * 0.02);
}

TEST_F(AssayTest, AZeroStandardGivesALinearAxis) {
  const core::AppState state =
      Fitted(RowsOf({{0, 0.1}, {2, 1.1}, {4, 2.0}, {6, 3.2}, {8, 3.9}, {10, 5.1}}), Curve(0));
  const AssayPlotLayout l =
      LayoutAssayPlot(assay::Evaluate(state, assay::AssaySettings{}, {}), kPicture, kDefaultDigits);
  EXPECT_FALSE(l.LogX);
  // The standards at 0 and at 10 lie at the ends: the axis reaches a little beyond both.
  EXPECT_DOUBLE_EQ(l.XLow, -10 * kEndPad);
  EXPECT_DOUBLE_EQ(l.XHigh, 10 + 10 * kEndPad);
  EXPECT_EQ(l.XTicks.front().Value, 0);
  EXPECT_EQ(l.XTicks.back().Value, 10);
  for (const PlotTick& tick : l.XTicks) EXPECT_TRUE(tick.Major);
  EXPECT_EQ(l.XTicks.front().Label, u"0");
  EXPECT_EQ(l.Column(5) - l.Column(0), l.Column(10) - l.Column(5));
}

TEST_F(AssayTest, LimitsSamplesAndIntervalsAreDrawnWhereTheyBelong) {
  const core::AppState state = Fitted(NoisyPlate(), Curve(5, core::Weighting::InverseY2));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, Samples());
  ASSERT_TRUE(result.Verdict.Lloq && result.Verdict.Uloq);
  const QImage picture = DrawAssayPlot(state, result, kPicture, kDefaultDigits);
  const AssayPlotLayout l = LayoutAssayPlot(result, kPicture, kDefaultDigits);
  ASSERT_EQ(picture.size(), kPicture);

  // Dashed: the LLOQ's column is dark on a part of the frame's height, not all of it.
  const int lloq = l.Column(*result.Verdict.Lloq);
  int dark = 0;
  for (int y = l.Frame.top() + 20; y < l.Frame.bottom(); ++y) {
    if (qGray(picture.pixel(lloq, y)) < 100) ++dark;
  }
  const int height = l.Frame.bottom() - l.Frame.top() - 20;
  EXPECT_GT(dark, height / 4);
  EXPECT_LT(dark, height * 9 / 10);

  for (std::size_t i = 0; i < result.Samples.size(); ++i) {
    const assay::SampleResult& s = result.Samples[i];
    ASSERT_TRUE(s.Concentration && s.CurveConfidence && s.CurveConfidence->Low) << i;
    EXPECT_NEAR(*s.CurveConfidence->Low * s.Dilution, *s.Confidence->Low,
                1e-12 * *s.Confidence->Low);
    const SampleMarker marker = MarkerOf(static_cast<int>(i));
    const QPoint centre(l.Column(*s.Concentration), l.Row(*s.MeanResponse));
    if (marker.Shape != MarkerShape::Cross) {
      EXPECT_EQ(QColor(picture.pixel(centre)), marker.Color) << i;
    }
    // The bar runs from the interval's low end to its high end at the mean response; an open
    // end (S3's, near the top plateau) runs to the highest standard.
    EXPECT_EQ(s.CurveConfidence->High.has_value(), i != 2) << i;
    const int low = l.Column(*s.CurveConfidence->Low);
    const int high = l.Column(s.CurveConfidence->High.value_or(1000));
    ASSERT_LT(low, centre.x() - 6) << i;
    EXPECT_EQ(QColor(picture.pixel(low + 2, centre.y())).name(), marker.Color.name()) << i;
    EXPECT_EQ(QColor(picture.pixel(high - 2, centre.y())).name(), marker.Color.name()) << i;
  }
}

// The ULOQ at the highest standard, 1000, a whole decade: its line stands clear of the frame.
TEST_F(AssayTest, ALimitAtTheStandardsEndStaysInView) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, {});
  ASSERT_EQ(result.Verdict.Uloq, 1000);
  const QImage picture = DrawAssayPlot(state, result, kPicture, kDefaultDigits);
  const AssayPlotLayout l = LayoutAssayPlot(result, kPicture, kDefaultDigits);
  const int uloq = l.Column(1000);
  EXPECT_LT(uloq, l.Frame.right() - 3);
  int dark = 0;
  for (int y = l.Frame.top() + 2; y < l.Frame.bottom() - 2; ++y) {
    if (qGray(picture.pixel(uloq, y)) < 100) ++dark;
  }
  EXPECT_GT(dark, (l.Frame.height() - 4) / 4);
}

// Nothing of the samples runs past the frame: a bar that reaches below the axis's start is cut
// at the frame, not drawn over the tick labels to the picture's edge.
TEST_F(AssayTest, BarsAndMarkersStayWithinTheFrame) {
  const core::AppState state = Fitted(NoisyPlate(), Curve(5, core::Weighting::InverseY2));
  assay::AssayResult result =
      assay::Evaluate(state, assay::AssaySettings{}, {{"low", 0.5, 1}, {"low", 0.52, 1}});
  ASSERT_EQ(result.Samples.size(), 1u);
  ASSERT_TRUE(result.Samples[0].CurveConfidence);
  result.Samples[0].CurveConfidence->Low = 1e-3;  // far below the axis's start
  const QImage picture = DrawAssayPlot(state, result, kPicture, kDefaultDigits);
  const AssayPlotLayout l = LayoutAssayPlot(result, kPicture, kDefaultDigits);
  ASSERT_EQ(l.Marks.size(), 1u);
  const QColor colour = MarkerOf(0).Color;
  const int row = l.Marks[0].Centre.y();
  ASSERT_EQ(QColor(picture.pixel(l.Frame.left() + 2, row)).name(), colour.name())
      << "the bar reaches the frame's left edge";
  for (int x = 0; x < l.Frame.left(); ++x)
    EXPECT_NE(QColor(picture.pixel(x, row)).name(), colour.name()) << x;
}

// The names where there is room: inside the frame, clear of each other and of every marker;
// each sample drawn is named or listed in the legend, never both, and one without a concentration
// is listed with the reason.
TEST_F(AssayTest, SamplesAreNamedWhereThereIsRoomAndTheRestListedInTheLegend) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  std::vector<assay::SampleInput> wells;
  for (int i = 0; i < 35; ++i)
    wells.push_back({QStringLiteral("U%1").arg(i + 1), 0.3 + 0.07 * i, 1});
  wells.push_back({QStringLiteral("up"), 3.5, 1});
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, wells);
  for (const QSize size : {QSize(420, 300), QSize(900, 700)}) {
    const AssayPlotLayout l = LayoutAssayPlot(result, size, kDefaultDigits);
    ASSERT_EQ(l.Marks.size(), 35u);
    ASSERT_FALSE(l.Labels.empty()) << size.width();
    std::set<int> named, listed;
    for (std::size_t i = 0; i < l.Labels.size(); ++i) {
      const SampleLabel& label = l.Labels[i];
      named.insert(label.Sample);
      EXPECT_TRUE(l.Frame.contains(label.Box)) << label.Text.toStdString();
      for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(label.Box.intersects(l.Labels[j].Box));
      for (const SampleMark& mark : l.Marks) {
        EXPECT_FALSE(label.Box.contains(mark.Centre)) << label.Text.toStdString();
      }
    }
    for (const LegendEntry& entry : l.Entries) {
      if (entry.Kind == LegendEntry::Symbol::Sample) listed.insert(entry.Sample);
    }
    for (int sample = 0; sample < 36; ++sample)
      EXPECT_NE(named.count(sample), listed.count(sample)) << sample;
    EXPECT_TRUE(std::any_of(l.Entries.begin(), l.Entries.end(), [](const LegendEntry& e) {
      return e.Sample == 35 && e.Text.startsWith(QStringLiteral("up (高于"));
    }));
    if (size.width() > 800) {
      EXPECT_GT(named.size(), 10u);
    }
  }
}

TEST_F(AssayTest, AClickFindsTheSampleAndThePickedOneStandsOut) {
  const core::AppState state = Fitted(NoisyPlate(), Curve(5, core::Weighting::InverseY2));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, Samples());
  const AssayPlotLayout l = LayoutAssayPlot(result, kPicture, kDefaultDigits);
  ASSERT_EQ(l.Marks.size(), 3u);
  for (const SampleMark& mark : l.Marks) {
    EXPECT_EQ(SampleAt(l, mark.Centre + QPoint(2, -3)), mark.Sample);
  }
  for (const SampleLabel& label : l.Labels)
    EXPECT_EQ(SampleAt(l, label.Box.center()), label.Sample);
  EXPECT_EQ(SampleAt(l, l.Frame.topLeft() + QPoint(3, 3)), std::nullopt);

  // A ring around the picked marker, where nothing was drawn before.
  const QImage plain = DrawAssayPlot(state, result, kPicture, kDefaultDigits);
  const QImage picked = DrawAssayPlot(state, result, kPicture, kDefaultDigits, {}, 1);
  const QPoint centre = l.Marks[1].Centre;
  int changed = 0;
  for (int dx = -14; dx <= 14; ++dx) {
    for (int dy = -14; dy <= 14; ++dy) {
      const QPoint at = centre + QPoint(dx, dy);
      if (plain.pixel(at) != picked.pixel(at)) ++changed;
    }
  }
  EXPECT_GT(changed, 60);
  EXPECT_EQ(plain.pixel(l.Marks[0].Centre), picked.pixel(l.Marks[0].Centre));
}

TEST_F(AssayTest, TheDilutionsOfASeriesAreToldApart) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const assay::AssayResult result =
      assay::Evaluate(state, assay::AssaySettings{},
                      {{"H", 0.9, 1}, {"H", 1.2, 10}, {"one", 1.0, 3}, {"up", 3.5, 1}});
  const AssayPlotLayout l = LayoutAssayPlot(result, QSize(900, 700), kDefaultDigits);
  std::map<int, QString> texts;
  for (const SampleLabel& label : l.Labels) texts[label.Sample] = label.Text;
  for (const LegendEntry& entry : l.Entries) {
    if (entry.Kind == LegendEntry::Symbol::Sample) texts[entry.Sample] = entry.Text;
  }
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], u"H ×1");
  EXPECT_EQ(texts[1], u"H ×10");
  EXPECT_EQ(texts[2], u"one");
  EXPECT_TRUE(texts[3].startsWith(QStringLiteral("up (高于"))) << texts[3].toStdString();
}

// A picture that stands alone (a file, a copy, the report) carries its legend: the plot narrower
// by the legend's column, which holds the symbols' rows and says how many rows it leaves out.
TEST_F(AssayTest, APictureStandingAloneCarriesItsLegendAtItsRight) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  std::vector<assay::SampleInput> wells;
  for (int i = 0; i < 60; ++i) wells.push_back({QStringLiteral("P%1").arg(i), 0.2 + 0.04 * i, 1});
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, wells);
  const QSize size(800, 400);
  const QImage shown = DrawAssayPlot(state, result, size, kDefaultDigits);
  const QImage alone = DrawStandingAssayPlot(state, result, size, kDefaultDigits);
  ASSERT_EQ(alone.size(), size);
  const AssayPlotLayout window = LayoutAssayPlot(result, size, kDefaultDigits);
  ASSERT_GT(window.Entries.size(), 20u);  // more than the column's rows

  // The column: its frame's left edge is a grey line down the legend's rows, past the plot's
  // right end; the window's own picture has the frame there.
  const int column = size.width() - size.width() / 3;
  int framed = -1;
  for (int x = column; x < size.width() && framed < 0; ++x) {
    int dark = 0;
    for (int y = window.Frame.top() + 10; y < window.Frame.top() + 60; ++y)
      dark += qGray(alone.pixel(x, y)) < 230 ? 1 : 0;
    if (dark == 50) framed = x;
  }
  ASSERT_GT(framed, 0);
  EXPECT_LT(framed, size.width() - 40);
  const AssayPlotLayout plot = LayoutAssayPlot(result, QSize(framed, size.height()), 6);
  EXPECT_LT(plot.Frame.right(), framed);
  EXPECT_NE(shown.copy(framed, 0, size.width() - framed, size.height()),
            alone.copy(framed, 0, size.width() - framed, size.height()));
}

TEST(AssayPlotTest, TheFirstSamplesAllLookDifferent) {
  std::set<std::pair<int, QRgb>> looks;
  for (int i = 0; i < 56; ++i) {
    const SampleMarker marker = MarkerOf(i);
    looks.insert({static_cast<int>(marker.Shape), marker.Color.rgb()});
    EXPECT_NE(marker.Color, QColor(Qt::red));
  }
  EXPECT_EQ(looks.size(), 56u);
}

}  // namespace
}  // namespace workbench
