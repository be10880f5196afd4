// The results picture: a logarithmic X axis with decades and minor ticks when every
// concentration is positive, a linear one otherwise; LLOQ and ULOQ as dashed lines at their
// concentrations; each sample's marker at its concentration and mean response with its interval
// as a bar; a legend that fits the picture.
#include "workbench/results/assay_plot.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <set>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"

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
  const AssayPlotLayout l = LayoutAssayPlot(result, kPicture);
  ASSERT_TRUE(l.LogX);
  EXPECT_EQ(l.XLow, 1);  // the standards run from 7.8 to 1000
  EXPECT_EQ(l.XHigh, 1000);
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
  EXPECT_EQ(l.Frame.right(), l.Column(1000));
  EXPECT_NEAR(l.Column(100) - l.Column(10), decade, 1);
  EXPECT_NEAR(l.Column(20) - l.Column(10), std::log10(2.0) * decade, 1);
  EXPECT_NEAR(l.XAt(l.Column(50)), 50, 50 * 0.02);
}

TEST_F(AssayTest, AZeroStandardGivesALinearAxis) {
  const core::AppState state =
      Fitted(RowsOf({{0, 0.1}, {2, 1.1}, {4, 2.0}, {6, 3.2}, {8, 3.9}, {10, 5.1}}), Curve(0));
  const AssayPlotLayout l =
      LayoutAssayPlot(assay::Evaluate(state, assay::AssaySettings{}, {}), kPicture);
  EXPECT_FALSE(l.LogX);
  EXPECT_EQ(l.XLow, 0);
  EXPECT_EQ(l.XHigh, 10);
  for (const PlotTick& tick : l.XTicks) EXPECT_TRUE(tick.Major);
  EXPECT_EQ(l.XTicks.front().Label, u"0");
  EXPECT_EQ(l.Column(5) - l.Column(0), l.Column(10) - l.Column(5));
}

TEST_F(AssayTest, LimitsSamplesAndIntervalsAreDrawnWhereTheyBelong) {
  const core::AppState state = Fitted(NoisyPlate(), Curve(5, core::Weighting::InverseY2));
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, Samples());
  ASSERT_TRUE(result.Verdict.Lloq && result.Verdict.Uloq);
  const QImage picture = DrawAssayPlot(state, result, kPicture);
  const AssayPlotLayout l = LayoutAssayPlot(result, kPicture);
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

TEST_F(AssayTest, TheLegendFitsThePictureAndSaysWhatItLeavesOut) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  std::vector<assay::SampleInput> wells;
  for (int i = 0; i < 40; ++i) {
    wells.push_back({QStringLiteral("一个名字很长很长的样品 %1").arg(i), 0.3 + 0.05 * i, 1});
  }
  const assay::AssayResult result = assay::Evaluate(state, assay::AssaySettings{}, wells);
  for (const QSize size : {QSize(420, 300), QSize(900, 700)}) {
    const AssayPlotLayout l = LayoutAssayPlot(result, size);
    const QRect picture(QPoint(0, 0), size);
    EXPECT_TRUE(picture.contains(l.Legend)) << size.width();
    EXPECT_GT(l.Legend.left(), l.Frame.right()) << size.width();
    const QFontMetrics metrics(AssayPlotFont());
    for (const LegendEntry& entry : l.Entries) {
      EXPECT_TRUE(l.Legend.contains(entry.Box)) << entry.Text.toStdString();
      EXPECT_LE(entry.Box.left() + 26 + metrics.horizontalAdvance(entry.Text), l.Legend.right())
          << entry.Text.toStdString();
    }
    ASSERT_LT(l.Entries.size(), 3 + wells.size()) << size.width();
    EXPECT_EQ(l.Entries.back().Kind, LegendEntry::Symbol::More);
    const int shown = static_cast<int>(l.Entries.size()) - 1;
    EXPECT_EQ(l.Entries.back().Text, QStringLiteral("… 另有 %1 项").arg(3 + 40 - shown));
    const auto sample = std::find_if(l.Entries.begin(), l.Entries.end(), [](const LegendEntry& e) {
      return e.Kind == LegendEntry::Symbol::Sample;
    });
    ASSERT_NE(sample, l.Entries.end());
    if (size.width() < 500) {
      EXPECT_TRUE(sample->Text.endsWith(u'…'));  // elided, not clipped
    }
  }
}

TEST_F(AssayTest, TheLegendTellsTheDilutionsOfASeriesApart) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"), Curve(5));
  const assay::AssayResult result =
      assay::Evaluate(state, assay::AssaySettings{},
                      {{"H", 0.9, 1}, {"H", 1.2, 10}, {"one", 1.0, 3}, {"up", 3.5, 1}});
  QStringList texts;
  for (const LegendEntry& entry : LayoutAssayPlot(result, QSize(900, 700)).Entries) {
    if (entry.Kind == LegendEntry::Symbol::Sample) texts << entry.Text;
  }
  ASSERT_EQ(texts.size(), 4);
  EXPECT_EQ(texts.mid(0, 3),
            (QStringList{QStringLiteral("H ×1"), QStringLiteral("H ×10"), QStringLiteral("one")}));
  EXPECT_TRUE(texts[3].startsWith(QStringLiteral("up (高于"))) << texts[3].toStdString();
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
