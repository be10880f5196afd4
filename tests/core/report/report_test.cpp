#include "core/report/report.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "catalogue/models.h"
#include "core/fitted_state.h"
#include "core/report/report_curve_texts.h"
#include "numeric/arithmetic_fault.h"

namespace core {
namespace {

using testing::FittedState;

QString Golden(const char* name) {
  QFile file(QStringLiteral(KC_TEST_DATA_DIR "/report/%1.txt").arg(QLatin1String(name)));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return QString::fromUtf8(file.readAll());
}

QStringList Lines(const QString& report) { return report.split(QStringLiteral("\r\n")); }

// Goldens: parameters chosen, not fitted, so that the texts depend on the report alone.
TEST(RegressionReportTest, StraightLineUnsortedInput) {
  const AppState state =
      FittedState(0, {0.1, 0.02}, {}, {{4, 0.19}, {1, 0.12}, {2, 0.14}, {3, 0.16}});
  EXPECT_EQ(RegressionReport(state).toStdString(), Golden("line").toStdString());
  // The report sorts a copy: the state keeps its points as fitted.
  EXPECT_EQ(state.DataX, (TVector{0, 4, 1, 2, 3}));
  EXPECT_EQ(state.DataY, (TVector{0, 0.19, 0.12, 0.14, 0.16}));
}

TEST(RegressionReportTest, CubicWithReplicates) {
  AppState state = FittedState(2, {1.0, -0.5, 0.25, -0.01}, {3},
                               {{5, 3.55}, {1, 0.80}, {0, 1.02}, {2, 0.90}, {1, 0.70}});
  EXPECT_EQ(RegressionReport(state).toStdString(), Golden("cubic").toStdString());
}

TEST(RegressionReportTest, GeneralLogisticWithConstantTerm) {
  AppState state = FittedState(11, {0.05, 2.0, 1.5, 3.0, 0.8}, {1, 1},
                               {{0, 0.12}, {1, 0.31}, {2, 0.88}, {3, 1.52}, {4, 1.83}, {4, 1.87}});
  EXPECT_EQ(RegressionReport(state).toStdString(), Golden("general_logistic").toStdString());
}

TEST(RegressionReportTest, LogitLogLine) {
  AppState state = FittedState(101, {2.0, -1.5, 0, 0}, {},
                               {{0, 2.05}, {0.5, 1.2}, {1, 0.45}, {1.5, -0.3}, {2, -0.95}});
  state.ZeroDoseMean = 2.1;
  EXPECT_EQ(RegressionReport(state).toStdString(), Golden("logit_log").toStdString());
}

TEST(RegressionReportTest, AFivePlFitFromAnotherStartSaysSoAfterRSquared) {
  AppState state = FittedState(14, {2.1, -2.3, 21, 0.28, 1.7}, {},
                               {{7.175, 0.2973}, {28.7, 1.189}, {114.8, 1.965}, {918.5, 2.239}});
  catalogue::SelectModel(14, state.ModelOptions);
  const QStringList plain = Lines(RegressionReport(state));
  const qsizetype r2 = plain.indexOf(QRegularExpression(QStringLiteral("r\\^2  =.*")));
  ASSERT_GT(r2, 0);
  const std::pair<FitStart, QString> notes[] = {
      {FitStart::FourPl, QStringLiteral("注: 以四参数Logistic拟合结果为初值 (n = 1)")},
      {FitStart::FourPlMirror,
       QStringLiteral("注: 以四参数Logistic拟合结果的镜像为初值 (A与D互换, B变号, n = 1)")},
  };
  for (const auto& [start, note] : notes) {
    QStringList expected = plain;
    expected.insert(r2 + 1, note);
    state.Start = start;
    EXPECT_EQ(RegressionReport(state).toStdString(),
              expected.join(QStringLiteral("\r\n")).toStdString());
  }
  catalogue::ResetModels();
}

TEST(RegressionReportTest, EveryLineEndsInCarriageReturnAndLineFeed) {
  AppState state = FittedState(0, {0, 1}, {}, {{1, 1}, {2, 2.5}});
  const QString report = RegressionReport(state);
  EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n")));
  EXPECT_EQ(report.count(QLatin1Char('\n')), report.count(QStringLiteral("\r\n")));
  EXPECT_EQ(report.count(QLatin1Char('\r')), report.count(QStringLiteral("\r\n")));
}

TEST(RegressionReportTest, PerfectFitShowsRSquaredOneAndZeroResiduals) {
  // 0.1 + 0.2 * x misses 0.3, 0.5, 0.7 by rounding errors of either sign.
  AppState state = FittedState(0, {0.1, 0.2}, {}, {{1, 0.3}, {2, 0.5}, {3, 0.7}});
  const QString report = RegressionReport(state);
  EXPECT_TRUE(report.contains(QStringLiteral("r^2  =        1.00000\r\n")));
  EXPECT_FALSE(report.contains(QStringLiteral("-0.0000")));
  EXPECT_EQ(report.count(QStringLiteral("      0.0000\r\n")), 3);
  EXPECT_TRUE(report.endsWith(QStringLiteral("残差平方和  0.00000\r\n")));
}

TEST(RegressionReportTest, EqualResponsesGiveDashesForRSquaredOnly) {
  AppState state = FittedState(0, {2, 0}, {}, {{1, 2}, {2, 2}, {3, 2}});
  const QStringList lines = Lines(RegressionReport(state));
  EXPECT_TRUE(lines.contains(QStringLiteral("r^2  =       --------")));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("      3.0000      2.0000                        "
                                    "2.0000      0.0000")));
}

TEST(RegressionReportTest, PointsWhereTheCurveFailsShowDashes) {
  // Logistic y = 1 / (e^(1000 x) + 1): e^1000 overflows at x = 1.
  AppState state = FittedState(11, {0, 1, -1000, 0}, {}, {{-1, 1}, {1, 0.5}});
  numeric::ClearFaultFlags();
  const QStringList lines = Lines(RegressionReport(state));
  EXPECT_FALSE(numeric::FaultFlagsRaised());
  EXPECT_TRUE(lines.contains(QStringLiteral("r^2  =       --------")));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("     -1.0000      1.0000                        "
                                    "1.0000      0.0000")));
  EXPECT_TRUE(
      lines.contains(QStringLiteral("      1.0000      0.5000                        "
                                    "------      ------")));
  EXPECT_TRUE(lines.contains(QStringLiteral("残差平方和  ------")));
}

// The goldens above are unweighted and carry no weighting line.
TEST(RegressionReportTest, WeightedFitNamesItsWeightingAfterRSquared) {
  const struct {
    Weighting weight;
    const char* line;
  } cases[] = {{Weighting::InverseY, "加权  1/Y"},
               {Weighting::InverseY2, "加权  1/Y²"},
               {Weighting::InverseX, "加权  1/X"},
               {Weighting::InverseX2, "加权  1/X²"}};
  for (const auto& c : cases) {
    AppState state = FittedState(0, {0, 1}, {}, {{1, 1}, {2, 2.5}, {3, 2.9}});
    state.Inputs.Weight = c.weight;
    const QStringList lines = Lines(RegressionReport(state));
    const qsizetype r2 = lines.indexOf(QRegularExpression(QStringLiteral("^r\\^2  =.*")));
    ASSERT_GE(r2, 0) << c.line;
    EXPECT_EQ(lines.value(r2 + 1), QString::fromUtf8(c.line));
  }
}

TEST(RegressionReportTest, CountsThePoints) {
  AppState state = FittedState(0, {0, 1}, {},
                               {{1, 1},
                                {2, 2},
                                {3, 3},
                                {4, 4},
                                {5, 5},
                                {6, 6},
                                {7, 7},
                                {8, 8},
                                {9, 9},
                                {10, 10},
                                {11, 11},
                                {12, 12.5}});
  EXPECT_TRUE(Lines(RegressionReport(state)).contains(QStringLiteral("数据个数  12")));
}

struct HeadingCase {
  const char* name;
  int code;
  std::vector<double> options;
  const char* titleLine;
  const char* equationLine;
  const char* parameterLines;
};

// Parameters 1..5 in B0..B4 show which slot reads which parameter.
TEST(ReportCurveTextsTest, TitleEquationAndParameterSlotsForEveryCurve) {
  const HeadingCase cases[] = {
      {"line", 0, {}, "直线回归", "方程: y = a + b*x", "a    =1b    =2"},
      {"quadratic", 2, {2}, "二次曲线回归", "方程: y = a + b*x + c*x^2", "a    =1b    =2c    =3"},
      {"cubic",
       2,
       {3},
       "三次曲线回归",
       "方程: y = a + b*x + c*x^2 + d*x^3",
       "a    =1b    =2c    =3d    =4"},
      {"exponential", 5, {0}, "指数曲线拟合", "方程: y = A [1 - e^(-k*x)]", "A    =2k    =3"},
      {"exponential with Ymin",
       5,
       {1},
       "指数曲线拟合",
       "方程: y = Ymin + A [1 - e^(-k*x)]",
       "Ymin =1A    =2k    =3"},
      {"Hill",
       10,
       {},
       "Hill曲线拟合",
       "方程: y = ymax * x^n / (k^n + x^n)",
       "ymax =1k    =2n    =3"},
      {"logistic",
       11,
       {0, 0},
       "Logistic曲线拟合",
       "方程: y = B / [1 + e^(-a*x + b)]",
       "B    =2a    =3b    =4"},
      {"logistic with A",
       11,
       {1, 0},
       "Logistic曲线拟合",
       "方程: y = A + (B - A) / [1 + e^(-a*x + b)]",
       "A    =1B    =2a    =3b    =4"},
      {"general logistic",
       11,
       {0, 1},
       "一般形式的Logistic曲线拟合",
       "方程: y = B / [1 + e^(-a*x + b)]^n",
       "B    =2a    =3b    =4n    =5"},
      {"4PL",
       13,
       {},
       "四参数Logistic曲线拟合",
       "方程: y = (A - D) / [1 + (x/C)^B] + D",
       "A    =1B    =2C    =3D    =4"},
      {"5PL",
       14,
       {},
       "五参数Logistic曲线拟合",
       "方程: y = (A - D) / [(1 + (x/C)^B)]^n + D",
       "A    =1B    =2C    =3D    =4n    =5"},
      {"logit-log", 101, {}, "Logit-log 直线回归", "y = a + b*x", "a    =1b    =2"},
  };
  const QString equals(66, QLatin1Char('='));
  for (const HeadingCase& c : cases) {
    const AppState state = FittedState(c.code, {1, 2, 3, 4, 5}, c.options, {{1, 1}, {2, 2}});
    const QStringList heading = Lines(ReportHeading(state));
    ASSERT_GE(heading.size(), 5) << c.name;
    EXPECT_EQ(heading[0].toStdString(), c.titleLine) << c.name;
    EXPECT_EQ(heading[1], QString()) << c.name;
    EXPECT_EQ(heading[2], equals) << c.name;
    EXPECT_EQ(heading[heading.size() - 2].toStdString(), c.equationLine) << c.name;
    EXPECT_EQ(heading.last(), QString()) << c.name;  // ends in a line break
    QString compact = ReportParameterLines(state);
    compact.remove(QLatin1Char(' '))
        .remove(QStringLiteral(".00000"))
        .remove(QStringLiteral("\r\n"));
    EXPECT_EQ(compact.toStdString(),
              QString::fromUtf8(c.parameterLines).remove(QLatin1Char(' ')).toStdString())
        << c.name;
  }
}

TEST(ReportCurveTextsTest, ParameterLineIsALabelAndFifteenColumns) {
  const AppState state = FittedState(0, {-1234.567891, 0.5}, {}, {{1, 1}, {2, 2}});
  EXPECT_EQ(ReportParameterLines(state).toStdString(),
            "a    =    -1234.56789\r\nb    =        0.50000\r\n");
}

TEST(ReportCurveTextsTest, SplineHasNoHeading) {
  const AppState state = FittedState(100, {}, {}, {{1, 1}, {2, 2}});
  EXPECT_EQ(ReportHeading(state), QString());
  EXPECT_EQ(ReportParameterLines(state), QString());
}

}  // namespace
}  // namespace core
