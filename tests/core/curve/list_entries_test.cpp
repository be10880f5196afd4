#include "core/curve/list_entries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/curve_cases.h"
#include "core/fit/spline.h"
#include "core/fit_test_support.h"
#include "core/table/number_text.h"
#include "core/table/transforms.h"

namespace core {
namespace {

using testing::CurveCase;
using testing::CurveCases;
using testing::FitStateTest;
using testing::SetPoints;
using testing::StateFor;

constexpr View kXFromY = View::XFromY;
constexpr View kYFromX = View::YFromX;

class ListEntriesTest : public FitStateTest {
 protected:
  std::string Result(View view, const QString& entry) {
    state.ViewMode = view;
    const ListRow row = ComputeListEntry(state, entry);
    EXPECT_EQ(row.entry, entry);
    EXPECT_FALSE(numeric::FaultFlagsRaised());
    return row.result.toStdString();
  }

  void Line(double a, double b) {
    state.CurveCode = 0;
    state.Params = {a, b};
  }

  AppState state;
};

TEST_F(ListEntriesTest, StraightLineBothWays) {
  Line(0.1, 0.02);
  EXPECT_EQ(Result(kYFromX, "5"), "0.2");
  EXPECT_EQ(Result(kXFromY, "0.2"), "5");
  EXPECT_EQ(Result(kXFromY, " 0.2 "), "5");
  EXPECT_EQ(Result(kXFromY, "abc"), "------");
  EXPECT_EQ(Result(kXFromY, ""), "------");
}

TEST_F(ListEntriesTest, TypedEntriesAreSplitKeptAndComputed) {
  Line(0.1, 0.02);
  state.ViewMode = kXFromY;
  const std::vector<ListRow> rows = AddListEntries(state, "0.5 abc\t\t1\r\n");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].entry.toStdString(), "0.5");
  EXPECT_EQ(rows[0].result.toStdString(), "20");
  EXPECT_EQ(rows[1].entry.toStdString(), "abc");
  EXPECT_EQ(rows[1].result.toStdString(), "------");
  EXPECT_EQ(rows[2].result.toStdString(), "45");
  EXPECT_EQ(state.XFromYInputs, (QStringList{"0.5", "abc", "1"}));
  EXPECT_TRUE(state.YFromXInputs.isEmpty());
}

TEST_F(ListEntriesTest, StoredEntriesFollowTheCurrentCurve) {
  Line(0.1, 0.02);
  state.ViewMode = kYFromX;
  AddListEntries(state, "5\n10");
  Line(0, 1);
  const std::vector<ListRow> rows = RecomputeListRows(state);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].result.toStdString(), "5");
  EXPECT_EQ(rows[1].result.toStdString(), "10");
  state.ViewMode = kXFromY;
  EXPECT_TRUE(RecomputeListRows(state).empty());
}

TEST_F(ListEntriesTest, ClearEmptiesOnlyTheCurrentViewsList) {
  state.XFromYInputs = {"1", "2"};
  state.YFromXInputs = {"3"};
  state.ViewMode = kYFromX;
  ClearListInputs(state);
  EXPECT_TRUE(state.YFromXInputs.isEmpty());
  EXPECT_EQ(state.XFromYInputs.size(), 2);
  state.ViewMode = View::Table;
  ClearListInputs(state);
  EXPECT_TRUE(AddListEntries(state, "1 2").empty());
  EXPECT_EQ(state.XFromYInputs.size(), 2);
}

TEST_F(ListEntriesTest, PolynomialRootsInTheirOrder) {
  state.CurveCode = 2;
  state.ModelOptions = {2, 0, 0, 0, 0};
  state.Params = {3, -4, 1};  // roots 1 and 3 at y = 0
  EXPECT_EQ(Result(kXFromY, "0"), "3,  1");
  EXPECT_EQ(Result(kXFromY, "-2"), "------");  // below the vertex
  EXPECT_EQ(Result(kXFromY, "-1"), "2");       // the vertex: one root
  state.Params = {-3, 4, -1};
  EXPECT_EQ(Result(kXFromY, "0"), "1,  3");
  state.Params = {1, 2, 1e-9};  // a vanishing c2: the linear root, listed twice with count 0
  EXPECT_EQ(Result(kXFromY, "5"), "2,  2");
  state.ModelOptions[0] = 3;
  state.Params = {-6, 11, -6, 1};
  EXPECT_EQ(Result(kXFromY, "0"), "1,  2,  3");
  state.Params = {6, -11, 6, -1};
  EXPECT_EQ(Result(kXFromY, "0"), "1,  2,  3");
  state.Params = {-2, 1, 0, 1};  // monotonic: one root
  EXPECT_EQ(Result(kXFromY, "0"), "1");
}

TEST_F(ListEntriesTest, SplineKnotsAndTheLastBracketingInterval) {
  state.CurveCode = 100;
  SetPoints(state, {{0, 0}, {1, 1}, {2, 0}});
  BuildSpline(state);
  EXPECT_EQ(Result(kXFromY, "1"), "1");
  const double x = ParseNumber(QString::fromStdString(Result(kXFromY, "0.5"))).value_or(0);
  EXPECT_GT(x, 1);
  EXPECT_LT(x, 2);
  EXPECT_EQ(Result(kXFromY, "1.5"), "------");
}

TEST_F(ListEntriesTest, TransformsAreUndoneForDisplay) {
  Line(0, 1);
  state.Inputs.XTransform = 2;  // "对数(10为底)": a computed X of 2 is 100
  EXPECT_EQ(Result(kXFromY, "2"), "100");
  EXPECT_EQ(Result(kYFromX, "1000"), "3");
  EXPECT_EQ(Result(kYFromX, "0"), "------");  // lg 0 fails on the way in
  state.Inputs.XTransform = 0;
  state.Inputs.YTransform = 4;  // "平方根"
  EXPECT_EQ(Result(kYFromX, "3"), "9");
  EXPECT_EQ(Result(kXFromY, "-4"), "------");
  state.Inputs.XTransform = 5;  // "指数": undoing it takes the logarithm
  EXPECT_EQ(Result(kXFromY, "4"), "0.693147");
  EXPECT_EQ(Result(kXFromY, "0"), "------");
}

TEST_F(ListEntriesTest, BackgroundIsSubtractedAndAddedBack) {
  Line(0.1, 0.02);
  state.Inputs.SubtractBackground = true;
  state.Inputs.BackgroundText = " 0.05 ";
  EXPECT_EQ(Result(kYFromX, "5"), "0.25");
  EXPECT_EQ(Result(kXFromY, "0.25"), "5");
  state.Inputs.BackgroundText = "请输入本底";  // not a number: no background
  EXPECT_EQ(Result(kYFromX, "5"), "0.2");
  state.Inputs.BackgroundText = "-1e308";
  EXPECT_EQ(Result(kXFromY, "1e308"), "------");  // the subtraction overflows
}

TEST_F(ListEntriesTest, LogitLogConvertsFromAndToTheUsersUnits) {
  state.CurveCode = 101;
  state.ZeroDoseMean = 2.1;
  state.Params = {0.9, -0.9, 0, 0};  // logit 0 at lg X = 1
  EXPECT_EQ(Result(kXFromY, "1.05"), "10");
  EXPECT_EQ(Result(kYFromX, "10"), "1.05");
  EXPECT_EQ(Result(kXFromY, "2.1"), "------");  // p = 1
  EXPECT_EQ(Result(kXFromY, "3"), "------");    // p > 1
  EXPECT_EQ(Result(kYFromX, "0"), "------");    // lg 0 drives the logit out of range
}

TEST_F(ListEntriesTest, NoCurveGivesNoResults) {
  state.CurveCode = 13;
  EXPECT_EQ(Result(kXFromY, "1"), "------");
  EXPECT_EQ(Result(kYFromX, "1"), "------");
}

// Y from X and back again, in the user's units, for every curve type and a spread of transforms
// and backgrounds. The Y text carries six decimals, so the X that comes back is as close as the
// slope of the curve allows.
TEST_F(ListEntriesTest, RoundTripThroughBothListsForEveryCurveType) {
  struct Units {
    int xTransform, yTransform;
    const char* background;  // empty: off
  };
  const Units unitSets[] = {{0, 0, ""}, {2, 1, ""}, {6, 0, "0.05"}, {3, 6, ""}};
  for (const CurveCase& c : CurveCases()) {
    for (const Units& units : unitSets) {
      state = StateFor(c);
      state.Inputs.XTransform = units.xTransform;
      state.Inputs.YTransform = units.yTransform;
      state.Inputs.SubtractBackground = *units.background != 0;
      state.Inputs.BackgroundText = units.background;
      int checked = 0;
      for (double xFit : c.xs) {
        double x = c.code == 101 ? std::pow(10.0, xFit) : xFit;
        if (!UndoTransform(x, units.xTransform)) continue;
        const QString entry = QString::number(x, 'g', 17);
        SCOPED_TRACE(c.name + ", transforms " + std::to_string(units.xTransform) + "/" +
                     std::to_string(units.yTransform) + ", X " + entry.toStdString());
        const std::string y = Result(kYFromX, entry);
        if (units.yTransform == 6 && y == "------") continue;  // a response of 0 has no inverse
        ASSERT_NE(y, "------");
        const QString xs = QString::fromStdString(Result(kXFromY, QString::fromStdString(y)));
        bool found = false;
        for (const QString& root : xs.split(QStringLiteral(",  "))) {
          const double back = ParseNumber(root).value_or(NAN);
          found = found || std::fabs(back - x) <= 2e-3 * std::max(1.0, std::fabs(x));
        }
        EXPECT_TRUE(found) << "Y text " << y << ", X text " << xs.toStdString();
        ++checked;
      }
      EXPECT_GT(checked, 0) << c.name;
    }
  }
}

}  // namespace
}  // namespace core
