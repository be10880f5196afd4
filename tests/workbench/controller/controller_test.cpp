// The controller behind the windows: the Regress command and the questions of its estimate step,
// a refit that leaves everything alone when it does not fit, the plate import, a whole state put
// in place, and the signals the windows follow.
#include "workbench/controller/controller.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <string>

#include "catalogue/models.h"
#include "core/bench_table.h"
#include "core/fit/fit_driver.h"
#include "core/recording_message_boxes.h"
#include "core/table/data_preparation.h"
#include "core/window/float_text.h"
#include "workbench/plate/example_plate.h"

namespace workbench {
namespace {

constexpr int kFourPlItem = 5;
constexpr int kSplineItem = 9;

// What the controller signalled while the object lived.
struct Signals {
  explicit Signals(Controller& controller) {
    QObject::connect(&controller, &Controller::StateChanged, &context, [this] { ++stateChanges; });
    QObject::connect(&controller, &Controller::Replaced, &context, [this] { ++replacements; });
    QObject::connect(&controller, &Controller::PictureChanged, &context, [this] { ++pictures; });
    QObject::connect(&controller, &Controller::PendingEditsWanted, &context,
                     [this] { ++editRequests; });
    QObject::connect(&controller, &Controller::RegressFinished, &context,
                     [this](const RegressReport& report) { reports.push_back(report); });
  }

  QObject context;  // the connections end with it
  int stateChanges = 0;
  int replacements = 0;
  int pictures = 0;
  int editRequests = 0;
  std::vector<RegressReport> reports;
};

class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() : controller(core::PreferencesLocation{File(), File()}, boxes) {}
  ~ControllerTest() override { catalogue::ModelsStateInstance() = {}; }

  QString File() const { return dir.filePath(QStringLiteral("Preference.ini")); }

  // The bench's 4PL plate in the table, the 4PL chosen.
  void EnterFourPlStandards() {
    const core::DataTable table =
        core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
    controller.TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
    controller.ChooseCurveItem(kFourPlItem);
  }

  QTemporaryDir dir;
  core::testing::RecordingMessageBoxes boxes;
  Controller controller;
};

TEST_F(ControllerTest, RegressFitsTheTableAndTellsTheWindows) {
  EnterFourPlStandards();
  Signals seen(controller);
  EXPECT_FALSE(controller.Regress());

  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(seen.reports.size(), 1u);
  EXPECT_EQ(seen.reports[0].Kind, RegressKind::Regress);
  EXPECT_EQ(seen.reports[0].Result.Outcome, core::RegressOutcome::Fitted);
  EXPECT_GE(seen.editRequests, 1);  // before the table was read
  EXPECT_EQ(seen.pictures, 1);
  EXPECT_EQ(controller.Picture().size(), core::kPictureSize);
  EXPECT_EQ(controller.State().ViewMode, core::View::Curve);
  ASSERT_TRUE(controller.Assay().HasFit());
  EXPECT_EQ(controller.Assay().Fit().Params, controller.State().Params);

  // The same command on a state of its own fits the same curve.
  core::AppState alone;
  alone.CurveCode = 13;
  alone.Inputs.CurveItem = kFourPlItem;
  ASSERT_TRUE(core::RegressCommand(alone, controller.Table(), boxes).Fitted());
  EXPECT_EQ(alone.Params, controller.State().Params);

  EXPECT_FALSE(controller.Regress());  // from the curve back to the table
  EXPECT_EQ(seen.reports.back().Result.Outcome, core::RegressOutcome::SteppedBack);
  EXPECT_EQ(controller.State().ViewMode, core::View::Table);
}

// Shift+Alt on the Regress button: the asymptotes, then all four parameters computed from the
// asymptotes the user gave, then the fit from the values of the second question; until then the
// state is the one before the command.
TEST_F(ControllerTest, AShiftAltRegressAsksAndFitsFromTheAnswers) {
  EnterFourPlStandards();
  controller.PressRegressButton({false, true, true});
  Signals seen(controller);
  const std::optional<catalogue::InitialParamsQuestion> asymptotes = controller.Regress();
  ASSERT_TRUE(asymptotes);
  EXPECT_EQ(asymptotes->Captions, (std::vector<std::string>{"&A 的值   ", "&D 的值   "}));
  std::vector<double> responses;
  for (const auto& [x, y] : core::testing::BenchRows("elisa4pl_2fold_dup.tsv")) {
    responses.push_back(*core::TextToFloat(y));
  }
  const auto [low, high] = std::minmax_element(responses.begin(), responses.end());
  EXPECT_DOUBLE_EQ(asymptotes->Values[0], *high + 0.05 * (*high - *low));
  EXPECT_DOUBLE_EQ(asymptotes->Values[1], *low - 0.05 * (*high - *low));
  EXPECT_TRUE(seen.reports.empty());
  EXPECT_EQ(seen.stateChanges, 0);
  EXPECT_EQ(controller.State().ViewMode, core::View::Table);

  const std::vector<double> typed = {3.2, 0.05};
  const std::optional<catalogue::InitialParamsQuestion> all = controller.AnswerInitialParams(typed);
  ASSERT_TRUE(all);
  ASSERT_EQ(all->Values.size(), 4u);
  EXPECT_EQ(all->Values[0], typed[0]);
  EXPECT_EQ(all->Values[3], typed[1]);
  EXPECT_FALSE(controller.AnswerInitialParams(std::nullopt));  // 继续: the estimates stand

  ASSERT_EQ(seen.reports.size(), 1u);
  EXPECT_TRUE(seen.reports[0].Result.Fitted());
  EXPECT_TRUE(boxes.shown.empty());
  // The catalogue's fit started from the values of the second question, without its estimate.
  const core::AppState& fitted = controller.State();
  core::TVector params = all->Values;
  core::TVector bMin(4, -core::kParamBound), bMax(4, core::kParamBound);
  core::TMatrix v(4, core::TVector(4));
  core::TVector x = fitted.DataX, y = fitted.DataY;
  catalogue::SelectModel(13, fitted.ModelOptions);
  const int result =
      catalogue::FitSelectedModel(x, y, fitted.PointCount, false, core::kMaxIterations,
                                  core::kFitTolerance, params, bMin, bMax, v);
  EXPECT_EQ(result, fitted.FitResult);
  EXPECT_EQ(params, fitted.Params);

  EXPECT_FALSE(controller.AnswerInitialParams(std::nullopt));  // no command waits: nothing runs
  EXPECT_EQ(seen.reports.size(), 1u);
}

TEST_F(ControllerTest, ARefitThatDoesNotFitLeavesEverythingAsItWas) {
  EnterFourPlStandards();
  controller.ChooseCurveItem(kSplineItem);
  ASSERT_FALSE(controller.Regress());
  const core::AppState before = controller.State();
  const QImage picture = controller.Picture();
  Signals seen(controller);

  EXPECT_FALSE(controller.Refit(core::Weighting::InverseY));  // the spline takes no weights
  ASSERT_EQ(seen.reports.size(), 1u);
  EXPECT_EQ(seen.reports[0].Kind, RegressKind::Refit);
  EXPECT_EQ(seen.reports[0].Weighting, core::Weighting::InverseY);
  EXPECT_FALSE(seen.reports[0].Result.Fitted());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(seen.reports[0].Result.Message, boxes.shown[0].text);
  EXPECT_EQ(seen.stateChanges, 0);
  EXPECT_EQ(seen.pictures, 0);
  EXPECT_EQ(controller.State().Inputs.Weight, core::Weighting::None);
  EXPECT_EQ(controller.State().SplineCoefs.size(), before.SplineCoefs.size());
  EXPECT_EQ(controller.Picture(), picture);

  controller.ChooseCurveItem(kFourPlItem);
  controller.SetView(core::View::Table);
  ASSERT_FALSE(controller.Regress());
  EXPECT_FALSE(controller.Refit(core::Weighting::InverseY2));
  EXPECT_TRUE(seen.reports.back().Result.Fitted());
  EXPECT_EQ(controller.State().Inputs.Weight, core::Weighting::InverseY2);
  EXPECT_EQ(controller.State().ViewMode, core::View::Curve);
  EXPECT_EQ(controller.Assay().Fit().Params, controller.State().Params);
  EXPECT_NE(controller.State().FitPoints.front().Weight, 1);
}

TEST_F(ControllerTest, APlateReplacesTheTableOnlyWhenTheUserAgrees) {
  EnterFourPlStandards();
  ASSERT_FALSE(controller.Regress());
  const PlateImport plate = testing::ExamplePlate().Read();
  ASSERT_TRUE(plate.Readable());
  Signals seen(controller);

  boxes.answer = core::MessageAnswer::No;
  EXPECT_FALSE(controller.ImportPlate(plate, true));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"导入板数据");
  EXPECT_EQ(seen.replacements, 0);
  EXPECT_TRUE(controller.Assay().HasFit());
  EXPECT_EQ(controller.State().ViewMode, core::View::Curve);

  boxes.answer = core::MessageAnswer::Yes;
  EXPECT_TRUE(controller.ImportPlate(plate, true));
  EXPECT_EQ(seen.replacements, 1);
  EXPECT_EQ(seen.stateChanges, 1);
  for (int row = 1; row <= core::DataTable::kLastRow; ++row) {
    for (int column : {core::DataTable::kXColumn, core::DataTable::kYColumn}) {
      ASSERT_EQ(controller.Table().Cell(column, row), plate.Standards->Cell(column, row));
    }
  }
  EXPECT_TRUE(controller.State().Inputs.SubtractBackground);
  // The blank mean written short in the box, and whole behind it, where the fit takes it from.
  EXPECT_EQ(controller.State().Inputs.BackgroundText, u"0.0376");
  EXPECT_EQ(controller.State().Inputs.BackgroundExact, (0.0372 + 0.0380) / 2);
  EXPECT_EQ(core::BackgroundValue(controller.State().Inputs), (0.0372 + 0.0380) / 2);
  EXPECT_EQ(controller.State().Inputs.CurveItem, kFourPlItem);  // the other inputs as they were
  EXPECT_EQ(controller.State().ViewMode, core::View::Table);
  EXPECT_FALSE(controller.Assay().HasFit());
  EXPECT_EQ(controller.Assay().Wells().size(), plate.Contents->SampleInputs().size());
  EXPECT_EQ(controller.Assay().QcNominals(), plate.Contents->QcNominals);
}

// The question names what the plate replaces: the table, the typed samples, or both.
TEST_F(ControllerTest, TheQuestionNamesEveryTableThePlateReplaces) {
  const PlateImport plate = testing::ExamplePlate().Read();
  boxes.answer = core::MessageAnswer::No;
  controller.SetWells({{QStringLiteral("P1"), 0.5, 1}});
  EXPECT_FALSE(controller.ImportPlate(plate, true));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("检测结果窗口的样品表中已有数据")));
  EXPECT_FALSE(boxes.shown[0].text.contains(QStringLiteral("主窗口")));
  EXPECT_EQ(controller.Assay().Wells().size(), 1u);

  EnterFourPlStandards();
  EXPECT_FALSE(controller.ImportPlate(plate, true));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[1].text,
            u"主窗口的数据表和检测结果窗口的样品表中已有数据. 导入将以板上的标准品替换数据表的全部"
            u"内容 (包括排除标记), 并以板上的样品和质控替换样品表的全部样品. 是否继续? "
            u"(导入之后也可以用 Ctrl+Z 撤销)");

  controller.SetWells({});
  EXPECT_FALSE(controller.ImportPlate(plate, true));
  EXPECT_FALSE(boxes.shown[2].text.contains(QStringLiteral("样品表")));
}

// The standards a plate brings are one undo step of the table, the old table one undo away; a
// whole new state starts the table's history afresh.
TEST_F(ControllerTest, APlatesStandardsAreOneUndoStepAndANewStateStartsAFreshHistory) {
  EnterFourPlStandards();
  const core::DataTable typed = controller.Table();
  controller.TableModel().setData(controller.TableModel().IndexOf(core::DataTable::kXColumn, 20),
                                  QStringLiteral("7"), Qt::EditRole);
  boxes.answer = core::MessageAnswer::Yes;
  ASSERT_TRUE(controller.ImportPlate(testing::ExamplePlate().Read(), true));
  QUndoStack& history = controller.TableModel().History();
  EXPECT_EQ(history.undoText(), u"导入板数据的标准品");
  history.undo();
  EXPECT_EQ(controller.Table().Cell(core::DataTable::kXColumn, 20), u"7");
  history.undo();
  EXPECT_EQ(controller.Table(), typed);

  controller.Apply(controller.Current());
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.canRedo());
}

TEST_F(ControllerTest, AWholeStateAppliedIsTheStateThatComesBack) {
  EnterFourPlStandards();
  ASSERT_FALSE(controller.Regress());
  WorkState saved = controller.Current();
  saved.Limits.MinLevels = 4;
  saved.Wells = {{QStringLiteral("S1"), 1.2, 2}};
  saved.QcNominals = {{QStringLiteral("S1"), 100}};

  Controller other(core::PreferencesLocation{File(), File()}, boxes);
  Signals seen(other);
  other.Apply(saved);
  EXPECT_EQ(seen.replacements, 1);
  EXPECT_EQ(seen.stateChanges, 1);  // the table's repaint is part of the one change
  EXPECT_EQ(seen.pictures, 1);      // the state is in the curve view
  EXPECT_EQ(other.Picture(), controller.Picture());
  const WorkState back = other.Current();
  EXPECT_EQ(back.Table.Cell(core::DataTable::kYColumn, 3),
            saved.Table.Cell(core::DataTable::kYColumn, 3));
  EXPECT_EQ(core::LastUsedRow(back.Table), core::LastUsedRow(saved.Table));
  EXPECT_EQ(back.Calc.Params, saved.Calc.Params);
  EXPECT_EQ(back.Calc.ViewMode, core::View::Curve);
  ASSERT_TRUE(back.AssayFit);
  EXPECT_EQ(back.AssayFit->Params, saved.Calc.Params);
  EXPECT_EQ(back.Limits, saved.Limits);
  EXPECT_EQ(back.Wells.size(), 1u);
  EXPECT_EQ(back.QcNominals, saved.QcNominals);
  ASSERT_TRUE(other.Assay().Qcs());  // the session evaluates what it was given
}

// Each command that changes the state says so (what a "changed since saved" mark follows).
TEST_F(ControllerTest, EveryChangeOfTheStateIsSignalled) {
  EnterFourPlStandards();
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"a cell typed",
       [&] {
         core::DataTableModel& model = controller.TableModel();
         model.setData(model.IndexOf(1, 40), QStringLiteral("5"), Qt::EditRole);
       }},
      {"an input", [&] { controller.SetInputs({}); }},
      {"the model box", [&] { controller.ChooseCurveItem(kFourPlItem); }},
      {"the view", [&] { controller.SetView(core::View::YFromX); }},
      {"a list entry", [&] { controller.AddListEntries(QStringLiteral("5")); }},
      {"a list cleared", [&] { controller.ClearListInputs(); }},
      {"the settings", [&] { controller.SetPreferences({}); }},
      {"the weighting", [&] { controller.SetWeighting(core::Weighting::InverseX); }},
      {"the limits", [&] { controller.SetLimits({}); }},
      {"the wells", [&] { controller.SetWells({}); }},
      {"the QCs", [&] { controller.SetQcNominals({}); }},
  };
  for (const auto& [what, change] : changes) {
    Signals seen(controller);
    change();
    EXPECT_EQ(seen.stateChanges, 1) << what;
  }
}

}  // namespace
}  // namespace workbench
