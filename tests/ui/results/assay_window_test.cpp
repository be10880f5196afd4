// The results window through the real widgets: from a curve pasted into the main window and
// fitted with the 4PL, samples pasted with replicates and dilutions, the numbers shown checked
// against assay::Evaluate's, the weighting switched (a refit) and refused, the CSV saved and
// read back; bad cells, the menus and the key that open the window, the settings file.
#include "ui/results/assay_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "assay/evaluate.h"
#include "assay/output/assay_texts.h"
#include "assay/samples/sample_rows.h"
#include "catalogue/models.h"
#include "core/fit/fit_weights.h"
#include "core/recording_message_boxes.h"
#include "ui/main/main_form.h"
#include "ui/main/param_form.h"
#include "ui/test_files.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

constexpr int kFourParameterItem = 5;

// The bench's 4PL plate, as a user copies it from a spreadsheet (no header: the table's paste
// takes every line as a row).
const char* const kCurve =
    "1000\t2.9286\r\n1000\t2.8930\r\n500\t2.6713\r\n500\t2.4719\r\n250\t2.1539\r\n250\t2.1023\r\n"
    "125\t1.3980\r\n125\t1.4449\r\n62.5\t0.7532\r\n62.5\t0.8093\r\n31.25\t0.4008\r\n"
    "31.25\t0.4195\r\n15.625\t0.2118\r\n15.625\t0.2005\r\n7.8125\t0.1119\r\n7.8125\t0.1096\r\n";

// Replicates and dilutions, with a header and blanks as a plate reader's export has them.
const char* const kSamples =
    "Sample  OD  Dilution\r\nS1  0.62  1\r\nS1  0.66  1\r\nS2  1.35  10\r\nS2  1.41  10\r\n"
    "S2  1.38  10\r\nS3  2.2  2\r\nS4  3.5  1\r\n";
const std::vector<assay::SampleInput> kWells = {
    {"S1", 0.62, 1},  {"S1", 0.66, 1}, {"S2", 1.35, 10}, {"S2", 1.41, 10},
    {"S2", 1.38, 10}, {"S3", 2.2, 2},  {"S4", 3.5, 1}};

double Number(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  EXPECT_TRUE(ok) << "not a number: " << text.toStdString();
  return value;
}

void ExpectShown(const QString& shown, double value, const char* what) {
  EXPECT_NEAR(Number(shown), value, 5e-6 * std::fabs(value)) << what;
}

class AssayWindowTest : public ::testing::Test {
 protected:
  AssayWindowTest() : form(core::PreferencesLocation{SettingsFile(), SettingsFile()}) {
    form.SetMessageBoxes(&boxes);
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  ~AssayWindowTest() override { catalogue::ModelsStateInstance() = {}; }

  QString SettingsFile() const { return dir.filePath(QStringLiteral("Preference.ini")); }

  // Pastes the table text at row 1 and fits it with the curve of `item`.
  void FitCurve(const char* table, int item) {
    QApplication::clipboard()->setText(QString::fromUtf8(table));
    form.Button10->click();
    form.ComboBox1->setCurrentIndex(item);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(form.State().ViewMode, core::View::Curve)
        << (boxes.shown.empty() ? "" : boxes.shown[0].text.toStdString());
  }

  AssayWindow& OpenWithTheKey() {
    QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    AssayWindow* window = form.AssayResults();
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(window != nullptr && window->isVisible());
    return *window;
  }

  // Opens a context menu of the main window and picks the results window's entry in it.
  void PickAssayEntry(const std::function<void()>& openMenu) {
    bool picked = false;
    QTimer::singleShot(0, [&picked] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (menu == nullptr) return;
      for (QAction* action : menu->actions()) {
        if (action->text() == u"检测结果(&A)...") {
          picked = true;
          action->trigger();
        }
      }
      menu->close();
    });
    openMenu();
    EXPECT_TRUE(picked);
  }

  std::vector<double> ShownParameters(const AssayWindow& window) const {
    std::vector<double> values;
    for (int r = 0; r < window.ParameterTable->rowCount(); ++r) {
      values.push_back(Number(window.ParameterTable->Text(r, QStringLiteral("估计值"))));
    }
    return values;
  }

  void ExpectShowsResult(const AssayWindow& window, const assay::AssayResult& expected) {
    ASSERT_EQ(window.ParameterTable->rowCount(), static_cast<int>(expected.Fit.Parameters.size()));
    for (int r = 0; r < window.ParameterTable->rowCount(); ++r) {
      const assay::ParameterEstimate& p = expected.Fit.Parameters[static_cast<std::size_t>(r)];
      EXPECT_EQ(window.ParameterTable->Text(r, QStringLiteral("参数")), p.Name);
      ExpectShown(window.ParameterTable->Text(r, QStringLiteral("估计值")), p.Value, "parameter");
      ExpectShown(window.ParameterTable->Text(r, QStringLiteral("标准误")), *p.StandardError, "SE");
    }
    ASSERT_EQ(window.StandardsTable->rowCount(), static_cast<int>(expected.Standards.size()));
    for (int r = 0; r < window.StandardsTable->rowCount(); ++r) {
      const assay::StandardLevel& level = expected.Standards[static_cast<std::size_t>(r)];
      ExpectShown(window.StandardsTable->Text(r, QStringLiteral("回算浓度")),
                  level.BackCalculation.Concentration, "back-calculated");
    }
    EXPECT_TRUE(window.VerdictLabel->text().contains(expected.Verdict.Accepted
                                                         ? QStringLiteral("标准曲线: 接受")
                                                         : QStringLiteral("标准曲线: 不接受")));
  }

  QTemporaryDir dir;
  core::testing::RecordingMessageBoxes boxes;
  TMainForm form;
};

TEST_F(AssayWindowTest, FromAPastedCurveToSamplesAWeightedRefitAndACsvReadBack) {
  FitCurve(kCurve, kFourParameterItem);
  AssayWindow& window = OpenWithTheKey();
  EXPECT_EQ(window.windowTitle(), u"检测结果");
  EXPECT_FALSE(window.isModal());

  QApplication::clipboard()->setText(QString::fromUtf8(kSamples));
  window.PasteButton->click();
  EXPECT_EQ(window.SamplesModel->Sheet().RowCount(), 7);
  EXPECT_TRUE(window.ProblemLine->text().isEmpty());

  // The numbers shown are the logic's, for the state the main window fitted.
  const assay::AssayResult expected = assay::Evaluate(form.State(), assay::AssaySettings{}, kWells);
  ExpectShowsResult(window, expected);
  ShownTableWidget& results = *window.SampleResults;
  ASSERT_EQ(results.rowCount(), 4);
  struct Sample {
    const char* name;
    std::vector<double> responses;
    double dilution;
  };
  const std::vector<Sample> samples = {
      {"S1", {0.62, 0.66}, 1}, {"S2", {1.35, 1.41, 1.38}, 10}, {"S3", {2.2}, 2}};
  for (int r = 0; r < 3; ++r) {
    const Sample& s = samples[static_cast<std::size_t>(r)];
    const assay::SampleResult& e = expected.Samples[static_cast<std::size_t>(r)];
    double sum = 0;
    for (double v : s.responses) sum += v;
    EXPECT_EQ(results.Text(r, QStringLiteral("样品")), QString::fromLatin1(s.name));
    EXPECT_EQ(Number(results.Text(r, QStringLiteral("孔数"))), s.responses.size());
    ExpectShown(results.Text(r, QStringLiteral("平均反应值")), sum / s.responses.size(), "mean");
    ExpectShown(results.Text(r, QStringLiteral("浓度")), *e.Concentration, "concentration");
    ExpectShown(results.Text(r, QStringLiteral("浓度×稀释")), *e.Concentration * s.dilution,
                "reported");
    // A range as [low, high].
    const QString range = results.Text(r, QStringLiteral("95%置信区间"));
    ASSERT_TRUE(range.startsWith(u'[') && range.endsWith(u']')) << range.toStdString();
    const QStringList interval = range.mid(1, range.size() - 2).split(QStringLiteral(", "));
    ASSERT_EQ(interval.size(), 2) << s.name;
    ExpectShown(interval[0], *e.Confidence->Low, "interval low");
    ExpectShown(interval[1], *e.Confidence->High, "interval high");
  }
  // Beyond the top plateau: above the range, with the reason.
  EXPECT_EQ(results.Text(3, QStringLiteral("标记")), u"高于ULOQ (超出曲线平台)");
  EXPECT_EQ(results.Text(3, QStringLiteral("浓度")), u"—");
  EXPECT_EQ(results.Text(3, QStringLiteral("浓度×稀释")), u">1000.00");

  // 1/Y, then 1/Y²: each choice refits at once with the main window's curve and data.
  const std::vector<double> unweighted = ShownParameters(window);
  const QImage unweightedCurve = form.Image1->pixmap().toImage();
  window.WeightingBox->setFocus();
  QTest::keyClick(window.WeightingBox, Qt::Key_Down);
  QTest::keyClick(window.WeightingBox, Qt::Key_Down);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(window.WeightingBox->currentText(), u"1/Y²");
  EXPECT_EQ(form.State().Inputs.Weight, core::Weighting::InverseY2);
  EXPECT_EQ(form.State().ViewMode, core::View::Curve);
  ASSERT_EQ(form.State().FitPoints.size(), 16u);
  EXPECT_DOUBLE_EQ(form.State().FitPoints[0].Weight, 1 / (2.9286 * 2.9286));
  EXPECT_NE(ShownParameters(window), unweighted);
  EXPECT_NE(form.Image1->pixmap().toImage(), unweightedCurve);
  ExpectShowsResult(window, assay::Evaluate(form.State(), assay::AssaySettings{}, kWells));
  EXPECT_TRUE(window.FitSummaryLabel->text().contains(QStringLiteral("加权 1/Y²")));
  EXPECT_EQ(window.StatusLine->text(), u"已按 1/Y² 加权重新回归");

  // Save as CSV through the file dialog, then read it back into an emptied samples table.
  const QString csv = dir.filePath(QStringLiteral("结果.csv"));
  testing::ChooseInFileDialog(csv);
  window.SaveCsvButton->click();
  const QString text = QString::fromUtf8(testing::FileBytes(csv));
  const assay::SampleRows read = assay::ReadSampleRows(text, assay::SampleRowsSyntax::Csv);
  ASSERT_EQ(read.Wells.size(), kWells.size()) << read.ErrorText.toStdString();
  for (std::size_t i = 0; i < kWells.size(); ++i) {
    EXPECT_EQ(read.Wells[i].Name, kWells[i].Name);
    EXPECT_EQ(read.Wells[i].Response, kWells[i].Response);
    EXPECT_EQ(read.Wells[i].Dilution, kWells[i].Dilution);
  }
  const QString shownBefore = results.Text(1, QStringLiteral("浓度×稀释"));
  window.ClearButton->click();
  EXPECT_EQ(results.rowCount(), 0);
  testing::ChooseInFileDialog(csv);
  window.LoadCsvButton->click();
  EXPECT_EQ(window.SamplesModel->Sheet().RowCount(), 7);
  EXPECT_EQ(results.rowCount(), 4);
  EXPECT_EQ(results.Text(1, QStringLiteral("浓度×稀释")), shownBefore);

  // What cannot be read or written is said with its reason, and the table stays.
  ASSERT_TRUE(boxes.shown.empty());
  EXPECT_FALSE(window.LoadCsv(dir.path()));
  EXPECT_FALSE(window.SaveCsv(QStringLiteral("/dev/full")));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("无法读取文件 %1: 不是普通文件").arg(dir.path()));
  EXPECT_EQ(boxes.shown[1].text, QStringLiteral("无法写入文件 /dev/full: No space left on device"));
  EXPECT_EQ(window.SamplesModel->Sheet().RowCount(), 7);
  boxes.shown.clear();

  // The copy is the same table, tab-separated: pasted into the emptied samples table, it gives
  // the same results.
  window.CopyButton->click();
  window.ClearButton->click();
  window.PasteButton->click();
  EXPECT_EQ(window.SamplesModel->Sheet().RowCount(), 7);
  EXPECT_EQ(results.Text(1, QStringLiteral("浓度×稀释")), shownBefore);
}

// Samples beyond the range, a dilution series with a hook, a saturated well and the 4PL against
// the 5PL, as the window shows them, copies them and takes its copy back.
TEST_F(AssayWindowTest, RangeLimitsASeriesASaturatedWellAndTheModelComparison) {
  FitCurve(kCurve, kFourParameterItem);
  AssayWindow& window = OpenWithTheKey();
  QApplication::clipboard()->setText(
      QStringLiteral("Name\tOD\tDil\r\nlow\t0.07\t1\r\nhigh\t3.5\t1\r\nH\t0.9\t1\r\nH\t1.2\t10\r\n"
                     "sat\tOVRFLW\t1\r\nsat\t1.1\t1\r\n"));
  window.PasteButton->click();
  EXPECT_TRUE(window.ProblemLine->text().isEmpty()) << window.ProblemLine->text().toStdString();
  const assay::AssayResult expected = assay::Evaluate(form.State(), assay::AssaySettings{},
                                                      {{"low", 0.07, 1},
                                                       {"high", 3.5, 1},
                                                       {"H", 0.9, 1},
                                                       {"H", 1.2, 10},
                                                       {"sat", 0, 1, QStringLiteral("OVRFLW")},
                                                       {"sat", 1.1, 1}});
  ShownTableWidget& results = *window.SampleResults;
  ASSERT_EQ(results.rowCount(), 5);
  EXPECT_EQ(results.Text(0, QStringLiteral("浓度×稀释")), u"<7.81250");
  EXPECT_EQ(results.Text(0, QStringLiteral("95%置信区间")), u"超出 LLOQ–ULOQ");
  EXPECT_EQ(results.Text(1, QStringLiteral("浓度×稀释")), u">1000.00");
  EXPECT_EQ(results.Text(1, QStringLiteral("标记")), u"高于ULOQ (超出曲线平台)");
  EXPECT_EQ(results.Text(2, QStringLiteral("标记")), u"稀释非线性");
  EXPECT_EQ(results.Text(4, QStringLiteral("孔数")), u"1");
  EXPECT_EQ(results.Text(4, QStringLiteral("标记")), u"饱和 (未读孔: OVRFLW)");

  ASSERT_TRUE(window.SeriesPart->isVisible());
  ASSERT_EQ(window.SeriesTable->rowCount(), 1);
  EXPECT_EQ(window.SeriesTable->Text(0, QStringLiteral("样品")), u"H");
  EXPECT_EQ(window.SeriesTable->Text(0, QStringLiteral("采用的稀释")), u"1.00000, 10.0000");
  ExpectShown(window.SeriesTable->Text(0, QStringLiteral("结果")), *expected.Series[0].Reported,
              "series");
  EXPECT_EQ(window.SeriesTable->Text(0, QStringLiteral("标记")), u"稀释非线性");

  ASSERT_TRUE(window.ComparisonLabel->isVisible());
  ASSERT_TRUE(expected.Comparison);
  EXPECT_TRUE(window.ComparisonLabel->text().startsWith(QStringLiteral("四参数与五参数比较: F = ") +
                                                        assay::ShortNumber(expected.Comparison->F)))
      << window.ComparisonLabel->text().toStdString();

  // The copy says the same, and pasted back gives the same rows.
  window.CopyButton->click();
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.contains(QStringLiteral("\t>1000\t"))) << copied.toStdString();
  // The wells' responses in one cell, a reader's text among them.
  EXPECT_TRUE(copied.contains(QRegularExpression(QStringLiteral("\t[^\t]*OVRFLW\t"))));
  window.ClearButton->click();
  window.PasteButton->click();
  EXPECT_EQ(results.rowCount(), 5);
  EXPECT_EQ(window.SeriesTable->rowCount(), 1);

  // A header with a column it does not know pastes nothing and says so.
  QApplication::clipboard()->setText(QStringLiteral("Name\tOD\tWert\r\nA\t1\t2\r\n"));
  window.PasteButton->click();
  EXPECT_TRUE(window.StatusLine->text().startsWith(
      QStringLiteral("未粘贴: 第1行: 标题行的 \"Wert\" 不是已知的列名")))
      << window.StatusLine->text().toStdString();
  EXPECT_EQ(results.rowCount(), 5);

  // Another curve has no comparison.
  form.ComboBox1->setCurrentIndex(0);
  QTest::mouseClick(form.Button1, Qt::LeftButton);  // back to the table
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_FALSE(window.ComparisonLabel->isVisible());
}

TEST_F(AssayWindowTest, ARefusedWeightingLeavesTheFitAndSaysWhy) {
  // A blank standard at X = 0 has no weight 1/X.
  FitCurve("0\t0.05\r\n1\t1.1\r\n2\t1.9\r\n3\t3.2\r\n4\t3.9\r\n5\t5.2\r\n6\t5.8\r\n", 0);
  PickAssayEntry([this] { emit form.Image1->customContextMenuRequested(QPoint(20, 20)); });
  AssayWindow* window = form.AssayResults();
  ASSERT_NE(window, nullptr);
  const QImage curve = form.Image1->pixmap().toImage();
  const std::vector<double> params(form.State().Params.begin(), form.State().Params.end());

  window->WeightingBox->setCurrentIndex(3);
  emit window->WeightingBox->activated(3);  // as a pick from the list does
  ASSERT_EQ(boxes.shown.size(), 1u);
  const QString refusal = core::WeightFailedText(core::Weighting::InverseX, 1);
  EXPECT_EQ(boxes.shown[0].text, refusal);
  EXPECT_EQ(boxes.shown[0].caption, u"错误");
  EXPECT_EQ(window->WeightingBox->currentText(), u"无");
  EXPECT_EQ(form.State().Inputs.Weight, core::Weighting::None);
  EXPECT_EQ(form.State().ViewMode, core::View::Curve);
  EXPECT_EQ(std::vector<double>(form.State().Params.begin(), form.State().Params.end()), params);
  EXPECT_EQ(form.Image1->pixmap().toImage(), curve);
  EXPECT_TRUE(window->StatusLine->text().startsWith(QStringLiteral("未能按 1/X 加权重新回归: ")));
  EXPECT_TRUE(window->StatusLine->text().contains(refusal.trimmed()));
  EXPECT_TRUE(window->StatusLine->text().endsWith(QStringLiteral("仍是不加权的拟合结果")));
  ExpectShowsResult(*window, assay::Evaluate(form.State(), assay::AssaySettings{}, {}));
}

// A refit runs the estimate step as the last press on the Regress button asked for it: after
// Shift+Alt the initial-parameter dialog opens over the results window, for each question.
TEST_F(AssayWindowTest, ARefitAfterAShiftAltRegressAsksOverTheResultsWindow) {
  QApplication::clipboard()->setText(QString::fromUtf8(kCurve));
  form.Button10->click();
  form.ComboBox1->setCurrentIndex(kFourParameterItem);
  const auto continueTwice = [](std::vector<QWidget*>& parents) {
    testing::WhenModal<TParamForm>([&parents](TParamForm& first) {
      parents.push_back(first.parentWidget());
      testing::WhenModal<TParamForm>([&parents](TParamForm& second) {
        parents.push_back(second.parentWidget());
        second.Button2->click();
      });
      first.Button2->click();
    });
  };
  std::vector<QWidget*> parents;
  continueTwice(parents);
  QTest::mouseClick(form.Button1, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
  ASSERT_EQ(form.State().ViewMode, core::View::Curve);
  EXPECT_EQ(parents, (std::vector<QWidget*>{&form, &form}));

  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  AssayWindow& window = OpenWithTheKey();
  parents.clear();
  continueTwice(parents);
  window.WeightingBox->setCurrentIndex(1);
  emit window.WeightingBox->activated(1);
  EXPECT_EQ(parents, (std::vector<QWidget*>{&window, &window}));
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(form.State().Inputs.Weight, core::Weighting::InverseY);
  EXPECT_EQ(window.StatusLine->text(), u"已按 1/Y 加权重新回归");
  ExpectShowsResult(window, assay::Evaluate(form.State(), assay::AssaySettings{}, {}));
}

TEST_F(AssayWindowTest, BeforeTheFirstFitItSaysWhatToDoAndFollowsEveryRegress) {
  PickAssayEntry([this] {
    QWidget* cells = form.StringGrid1->viewport();
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            cells->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(cells, &event);
  });
  // The grid's menu keeps its own items once closed.
  EXPECT_EQ(form.PopupMenu1->actions().size(), 11);
  AssayWindow* window = form.AssayResults();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->VerdictLabel->text().contains(QStringLiteral("尚无拟合结果")));
  EXPECT_FALSE(window->CopyButton->isEnabled());

  // A weighting chosen now is the next Regress's.
  window->WeightingBox->setCurrentIndex(1);
  emit window->WeightingBox->activated(1);
  EXPECT_EQ(form.State().Inputs.Weight, core::Weighting::InverseY);
  EXPECT_TRUE(boxes.shown.empty());
  FitCurve(kCurve, kFourParameterItem);
  EXPECT_DOUBLE_EQ(form.State().FitPoints[0].Weight, 1 / 2.9286);
  ExpectShowsResult(*window, assay::Evaluate(form.State(), assay::AssaySettings{}, {}));
  EXPECT_TRUE(window->CopyButton->isEnabled());
  EXPECT_GT(window->Plot->Picture().size().width(), 300);

  // A Regress that the table refuses leaves the last fit on show, and the window says so.
  const std::vector<double> shown = ShownParameters(*window);
  QTest::mouseClick(form.Button1, Qt::LeftButton);  // back to the table
  form.TableModel().Modify(
      [](core::DataTable& table) { table.SetCell(core::DataTable::kYColumn, 3, "x"); });
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  ASSERT_EQ(form.State().ViewMode, core::View::Table);
  EXPECT_EQ(ShownParameters(*window), shown);
  EXPECT_EQ(window->StatusLine->text(), u"主窗口最近一次回归未完成, 这里仍是上一次拟合的结果");
}

TEST_F(AssayWindowTest, TheKeyWorksWhileACellOfTheTableIsBeingEdited) {
  form.StringGrid1->SetCurrentCell(core::DataTable::kXColumn, 2);
  QTest::keyClick(form.StringGrid1, Qt::Key_5);
  QWidget* editor = form.StringGrid1->indexWidget(form.StringGrid1->currentIndex());
  ASSERT_NE(editor, nullptr);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_NE(form.AssayResults(), nullptr);
  EXPECT_TRUE(form.AssayResults()->isVisible());
}

TEST_F(AssayWindowTest, ABadCellIsMarkedWithItsReasonAndTheOtherSamplesStillCompute) {
  FitCurve(kCurve, kFourParameterItem);
  AssayWindow& window = OpenWithTheKey();
  SamplesTable& table = *window.Samples;
  QApplication::clipboard()->setText(QStringLiteral("A\t0.5\nB\t1.2\t2\nC\t1.8\n"));
  table.setCurrentIndex(window.SamplesModel->index(0, 0));
  table.setFocus();
  QTest::keyClick(&table, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(window.SampleResults->rowCount(), 3);

  // Typed as a user types, over B's response and C's dilution: the first key opens the editor.
  const auto type = [&](int row, int column, const char* text) {
    table.setCurrentIndex(window.SamplesModel->index(row, column));
    QTest::keyClick(&table, text[0]);
    QWidget* editor = table.indexWidget(table.currentIndex());
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text + 1);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  };
  type(1, 1, "abc");
  type(2, 2, "0");

  EXPECT_EQ(window.SamplesModel->Sheet().Cell(1, 1), u"abc");
  const QModelIndex bad = window.SamplesModel->index(1, 1);
  EXPECT_EQ(bad.data(Qt::BackgroundRole).value<QColor>(), QColor(0xff, 0xd0, 0xd0));
  EXPECT_EQ(bad.data(Qt::ToolTipRole).toString(), u"反应值 \"abc\" 不是数字");
  EXPECT_FALSE(window.SamplesModel->index(0, 1).data(Qt::BackgroundRole).isValid());
  EXPECT_TRUE(window.ProblemLine->isVisible());
  EXPECT_EQ(
      window.ProblemLine->text(),
      u"样品表有 2 处错误, 这些行未计算 — 第2行: 反应值 \"abc\" 不是数字; 第3行: 稀释倍数 \"0\" "
      u"不是大于0的数字");
  ASSERT_EQ(window.SampleResults->rowCount(), 1);
  EXPECT_EQ(window.SampleResults->Text(0, QStringLiteral("样品")), u"A");

  // Delete empties the selected cells; B's row is gone from the problems.
  table.setCurrentIndex(bad);
  QTest::keyClick(&table, Qt::Key_Delete);
  EXPECT_EQ(window.SamplesModel->Sheet().Problems().size(), 2u);  // B now lacks a response
  EXPECT_TRUE(window.ProblemLine->text().contains(QStringLiteral("第2行: 缺少反应值")));
}

TEST_F(AssayWindowTest, ColumnsAreWideEnoughAndThePictureFollowsTheWindow) {
  FitCurve(kCurve, kFourParameterItem);
  AssayWindow& window = OpenWithTheKey();
  window.PasteSamples(QString::fromUtf8(kSamples));
  for (const ShownTableWidget* table :
       {window.ParameterTable, window.StandardsTable, window.SampleResults}) {
    const QFontMetrics metrics(table->font());
    for (int c = 0; c < table->columnCount(); ++c) {
      const int header = table->horizontalHeader()->sectionSizeHint(c);
      EXPECT_GE(table->columnWidth(c), std::min(header, 400)) << table->objectName().toStdString();
      for (int r = 0; r < table->rowCount(); ++r) {
        EXPECT_GT(table->columnWidth(c), metrics.horizontalAdvance(table->item(r, c)->text()))
            << table->objectName().toStdString() << " " << table->item(r, c)->text().toStdString();
      }
    }
  }
  window.resize(1000, 760);
  QCoreApplication::processEvents();
  const QSize small = window.Plot->size();
  EXPECT_EQ(window.Plot->Picture().size(), small);
  window.resize(1500, 960);
  QCoreApplication::processEvents();
  EXPECT_GT(window.Plot->size().width(), small.width());
  EXPECT_EQ(window.Plot->Picture().size(), window.Plot->size());
}

TEST_F(AssayWindowTest, TheSettingsLiveInTheirOwnSectionOfTheSettingsFile) {
  AssayWindow& window = OpenWithTheKey();
  window.CvLimitBox->setValue(15);
  window.MinLevelsBox->setValue(5);
  window.WeightingBox->setCurrentIndex(2);
  emit window.WeightingBox->activated(2);
  ASSERT_TRUE(form.close());
  {
    TMainForm again(core::PreferencesLocation{SettingsFile(), SettingsFile()});
    EXPECT_EQ(again.State().Inputs.Weight, core::Weighting::InverseY2);
    again.MenuAssayResults->trigger();
    ASSERT_NE(again.AssayResults(), nullptr);
    EXPECT_EQ(again.AssayResults()->CvLimitBox->value(), 15);
    EXPECT_EQ(again.AssayResults()->MinLevelsBox->value(), 5);
    EXPECT_EQ(again.AssayResults()->WeightingBox->currentText(), u"1/Y²");
    again.AssayResults()->ResetLimitsButton->click();
    EXPECT_EQ(again.AssayResults()->CvLimitBox->value(), 20);
    EXPECT_EQ(again.AssayResults()->MinLevelsBox->value(), 6);
  }
}

TEST_F(AssayWindowTest, AWindowOpenedButLeftAsItWasLeavesTheSettingsFileAsBefore) {
  const QString without = dir.filePath(QStringLiteral("without.ini"));
  ASSERT_TRUE(core::StorePreferences(core::Preferences{}, without));
  OpenWithTheKey();
  ASSERT_TRUE(form.close());
  EXPECT_EQ(testing::FileBytes(SettingsFile()), testing::FileBytes(without));
}

}  // namespace
}  // namespace ui
