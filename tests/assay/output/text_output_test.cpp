// The assay's texts for people and programs: table columns that line up with Chinese names, the
// CSV's numbers and quoting, and JSON that says null rather than a made-up number.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "assay/assay_test_support.h"
#include "assay/evaluate.h"
#include "assay/output/assay_json.h"
#include "assay/output/assay_report.h"
#include "assay/output/assay_texts.h"
#include "assay/output/text_table.h"

namespace assay {
namespace {

using testing::AssayTest;
using testing::Curve;
using testing::Fitted;
using testing::RowsOf;

TEST(TextTableTest, AChineseCharacterTakesTwoColumns) {
  EXPECT_EQ(DisplayWidth(QStringLiteral("样品6")), 5);
  EXPECT_EQ(TextTable({QStringLiteral("Name"), QStringLiteral("OD")},
                      {{QStringLiteral("样品6"), QStringLiteral("1.5")},
                       {QStringLiteral("S1"), QStringLiteral("0.25")}},
                      {Align::Left, Align::Right})
                .toStdString(),
            "Name     OD\n"
            "样品6   1.5\n"
            "S1     0.25\n");
}

// The CSV's numbers are written by a formatter of our own, for speed, in Qt's shortest form: the
// two agree on the edges of each form and on doubles of every magnitude and of few digits.
TEST(ExactNumberTest, WritesWhatQtWritesForTheShortestForm) {
  const auto qt = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
  const double inf = std::numeric_limits<double>::infinity();
  for (const double v : {0.0,
                         -0.0,
                         1.0,
                         -1.0,
                         0.0725,
                         1e-4,
                         1.2e-4,
                         1e-5,
                         0.001,
                         10.0,
                         1e4,
                         1e5,
                         1234567.0,
                         237435929124993730.0,
                         1e21,
                         1e22,
                         12345678901234567.0,
                         5e-324,
                         2.2250738585072014e-308,
                         1.7976931348623157e308,
                         0.1 + 0.2,
                         inf,
                         -inf,
                         std::nan("")}) {
    EXPECT_EQ(ExactNumber(v), qt(v)) << v;
  }
  EXPECT_EQ(ExactNumber(-0.0), QStringLiteral("0"));
  EXPECT_EQ(ExactNumber(1e5), QStringLiteral("1e+05"));
  std::mt19937_64 engine(20240611);
  for (int i = 0; i < 20000; ++i) {
    const double anyBits = std::bit_cast<double>(engine());
    const double magnitude = std::ldexp(static_cast<double>(engine() >> 11) * 0x1p-53,
                                        static_cast<int>(engine() % 160) - 80);
    const double fewDigits = static_cast<double>(engine() % 100000) *
                             std::pow(10.0, static_cast<int>(engine() % 40) - 20);
    for (const double v : {anyBits, magnitude, -magnitude, fewDigits, -fewDigits}) {
      ASSERT_EQ(ExactNumber(v), qt(v)) << v;
    }
  }
}

TEST_F(AssayTest, TheJsonOfASplineHasNullsWhereNothingWasEstimated) {
  const core::AppState state = Fitted(RowsOf({{0, 0.1}, {1, 0.5}, {2, 0.8}, {4, 1.2}}), Curve(9));
  AssaySettings threeLevels;
  threeLevels.MinLevels = 3;
  const AssayResult result = Evaluate(state, threeLevels, {{"S", 0.65, 2}});
  JsonWriter writer;
  writer.StartObject();
  WriteAssayJson(writer, result);
  writer.EndObject();
  const QString object = writer.Text();
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(object.toUtf8(), &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << object.toStdString();
  EXPECT_EQ(json["weighting"].toString(), QStringLiteral("none"));
  EXPECT_TRUE(json["parameterNames"].toArray().isEmpty());
  EXPECT_TRUE(json["standardErrors"].toArray().isEmpty());
  EXPECT_TRUE(json["residualStandardError"].isNull());
  EXPECT_TRUE(json["degreesOfFreedom"].isNull());
  const QJsonObject anchor = json["standards"].toArray()[0].toObject();
  EXPECT_TRUE(anchor["pass"].isNull());
  EXPECT_EQ(anchor["reason"].toString(), QStringLiteral("anchor (not judged)"));
  EXPECT_TRUE(anchor["recovery"].isNull());
  const QJsonObject sample = json["samples"].toArray()[0].toObject();
  EXPECT_TRUE(sample["ci"].isNull());
  EXPECT_EQ(sample["ciReason"].toString(), QStringLiteral("the spline has no parameters"));
  EXPECT_DOUBLE_EQ(sample["reported"].toDouble(), 2 * sample["concentration"].toDouble());
}

TEST_F(AssayTest, TheReportAndTheJsonShowOpenEndsSeriesAndUnreadWells) {
  const core::AppState state = Fitted(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"),
                                      Curve(5, core::Weighting::InverseY2));
  const AssayResult result = Evaluate(state, AssaySettings{},
                                      {{"edge", 0.116, 1},
                                       {"P", 1.3, 2},
                                       {"P", 0.31, 10},
                                       {"sat", 0, 1, QStringLiteral("OVRFLW")},
                                       {"sat", 1.1, 1}});
  const QString report = AssayReport(result, state, AssaySettings{});
  const QStringList lines = report.split(u'\n');
  const auto line = [&](const char* start) {
    for (const QString& l : lines) {
      if (l.startsWith(QLatin1String(start))) return l;
    }
    return QString();
  };
  EXPECT_TRUE(line("edge ").contains(QStringLiteral("  —  ")));
  EXPECT_TRUE(line("edge ").endsWith(QStringLiteral("(CI open: beyond the standards)")));
  EXPECT_TRUE(line("sat ").endsWith(QStringLiteral("saturated (unread: OVRFLW)")));
  EXPECT_TRUE(
      report.contains(QStringLiteral("\nDilution series (mean of the dilutions inside "
                                     "LLOQ-ULOQ; nonlinear beyond 20 %)\n")));
  EXPECT_TRUE(line("P     2, 10      2, 10 ").endsWith(ShortNumber(*result.Series[0].Reported)))
      << report.toStdString();

  JsonWriter writer;
  writer.StartObject();
  WriteAssayJson(writer, result);
  writer.EndObject();
  const QJsonObject json = QJsonDocument::fromJson(writer.Text().toUtf8()).object();
  const QJsonObject edge = json["samples"].toArray()[0].toObject();
  EXPECT_TRUE(edge["ci"].toArray()[0].isNull());
  EXPECT_GT(edge["ci"].toArray()[1].toDouble(), edge["reported"].toDouble());
  EXPECT_EQ(edge["ciReason"].toString(), u"open: beyond the standards");
  const QJsonObject sat = json["samples"].toArray()[3].toObject();
  EXPECT_EQ(sat["unread"].toArray(), QJsonArray{"OVRFLW"});
  EXPECT_EQ(sat["responses"].toArray(), QJsonArray{1.1});
  const QJsonArray series = json["series"].toArray();
  ASSERT_EQ(series.size(), 1);
  const QJsonObject p = series[0].toObject();
  EXPECT_EQ(p.keys(), (QStringList{"dilutionsUsed", "flags", "name", "reported", "reportedText"}));
  EXPECT_EQ(p["dilutionsUsed"].toArray(), (QJsonArray{2, 10}));
  EXPECT_DOUBLE_EQ(p["reported"].toDouble(), *result.Series[0].Reported);
  EXPECT_EQ(json["samples"].toArray()[1].toObject()["dilution"].toDouble(), 2);
}

}  // namespace
}  // namespace assay
