#include "ui/main/main_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cfenv>

#include "catalogue/models.h"
#include "core/recording_message_boxes.h"
#include "core/settings/program_version.h"
#include "ui/main/param_form.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

constexpr int X = core::DataTable::kXColumn;
constexpr int Y = core::DataTable::kYColumn;

class MainFormTest : public ::testing::Test {
 protected:
  MainFormTest() : form(core::PreferencesLocation{SettingsFile(), SettingsFile()}) {
    form.SetMessageBoxes(&boxes);
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  ~MainFormTest() override { catalogue::ModelsStateInstance() = {}; }

  QString Cell(int column, int row) const { return form.Table().Cell(column, row); }
  void SetCell(int column, int row, const QString& text) {
    form.TableModel().Modify([&](core::DataTable& table) { table.SetCell(column, row, text); });
  }
  DataGrid* Grid() { return form.StringGrid1; }
  QWidget* Editor() { return Grid()->indexWidget(Grid()->currentIndex()); }

  // Types into the current cell as a user does: the first key opens the in-place editor unless
  // moving to the cell opened it already.
  void TypeIntoCurrentCell(const QString& text) {
    QTest::keyClick(Editor() != nullptr ? Editor() : Grid(), text.at(0).toLatin1());
    QWidget* editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, text.mid(1));
  }
  void PressEnter() {
    QWidget* target = Editor() != nullptr ? Editor() : Grid();
    QTest::keyClick(target, Qt::Key_Return);
    QCoreApplication::processEvents();  // the editor commits and closes through a queued call
  }
  void ClickRowHeading(int row) {
    QHeaderView* header = Grid()->verticalHeader();
    const QPoint pos(10, header->sectionViewportPosition(row - 1) + 5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
  }
  std::vector<QString> ShownTexts() const {
    std::vector<QString> texts;
    for (const core::Message& message : boxes.shown) texts.push_back(message.text);
    return texts;
  }

  QString SettingsFile() const { return settingsDir.filePath(QStringLiteral("Preference.ini")); }

  QTemporaryDir settingsDir;  // the window reads and writes its settings here
  core::testing::RecordingMessageBoxes boxes;
  TMainForm form;
};

TEST_F(MainFormTest, WindowCaptionSizeAndStartView) {
  EXPECT_EQ(form.windowTitle(), u"Kalvora Calc 回归/拟合计算程序 - v 0.2");
  EXPECT_TRUE(form.windowTitle().endsWith(QStringLiteral("v ") + core::ProgramVersion()));
  EXPECT_EQ(form.size(), QSize(627, 425));
  EXPECT_TRUE(form.StringGrid1->isVisible());
  EXPECT_FALSE(form.Image1->isVisible());
  EXPECT_FALSE(form.Memo1->isVisible());
  EXPECT_FALSE(form.ListView1->isVisible());
  EXPECT_FALSE(form.Button2->isVisible());
  EXPECT_FALSE(form.Button8->isVisible());
  EXPECT_FALSE(form.CheckBox1->isVisible());
  EXPECT_EQ(form.ComboBox1->count(), 10);
  EXPECT_EQ(form.ComboBox1->itemText(4), u"Logistic曲线拟合 (指数）");
  EXPECT_EQ(form.ComboBox2->itemText(2), u"对数(10为底)");
  EXPECT_EQ(form.Edit4->text(), u"请输入本底");
  EXPECT_EQ(Grid()->CurrentColumn(), X);
  EXPECT_EQ(Grid()->CurrentRow(), 1);
  EXPECT_EQ(Grid()->model()->headerData(0, Qt::Horizontal).toString(), u"X (浓度/剂量)");
}

TEST_F(MainFormTest, EnterCommitsTheTypedTextAndMovesOneRowDown) {
  TypeIntoCurrentCell(QStringLiteral("1.5"));
  PressEnter();
  EXPECT_EQ(Cell(X, 1), u"1.5");
  EXPECT_EQ(Grid()->CurrentRow(), 2);
  EXPECT_EQ(Grid()->CurrentColumn(), X);
  EXPECT_EQ(Grid()->model()->index(0, 0).data().toString(), u"1.50000");

  PressEnter();  // not editing
  EXPECT_EQ(Grid()->CurrentRow(), 3);
  Grid()->SetCurrentCell(Y, 127);
  PressEnter();
  EXPECT_EQ(Grid()->CurrentRow(), 127);
}

TEST_F(MainFormTest, CtrlNInsertsAndCtrlYDeletesTheCurrentCell) {
  SetCell(Y, 2, QStringLiteral("a"));
  SetCell(Y, 3, QStringLiteral("b"));
  Grid()->SetCurrentCell(Y, 2);
  QTest::keyClick(Grid(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(Cell(Y, 2).isEmpty());
  EXPECT_EQ(Cell(Y, 3), u"a");
  EXPECT_EQ(Cell(Y, 4), u"b");
  QTest::keyClick(Grid(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Cell(Y, 2), u"a");
  EXPECT_EQ(Cell(Y, 3), u"b");
  EXPECT_TRUE(Cell(X, 2).isEmpty());
}

TEST_F(MainFormTest, CtrlNWhileEditingKeepsTheTypedText) {
  Grid()->SetCurrentCell(X, 4);
  TypeIntoCurrentCell(QStringLiteral("7"));
  QTest::keyClick(Editor(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(Cell(X, 4).isEmpty());
  EXPECT_EQ(Cell(X, 5), u"7");
}

TEST_F(MainFormTest, ArrowKeysInTheEditorMoveOneRow) {
  Grid()->SetCurrentCell(X, 4);
  TypeIntoCurrentCell(QStringLiteral("2"));
  QTest::keyClick(Editor(), Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_EQ(Cell(X, 4), u"2");
  EXPECT_EQ(Grid()->CurrentRow(), 5);
  TypeIntoCurrentCell(QStringLiteral("3"));
  PressEnter();
  EXPECT_EQ(Cell(X, 5), u"3");
  EXPECT_EQ(Grid()->CurrentRow(), 6);
}

TEST_F(MainFormTest, EditorTextWithControlCharactersRestoresTheCell) {
  SetCell(X, 1, QStringLiteral("old"));
  Grid()->SetCurrentCell(X, 1);
  Grid()->edit(Grid()->currentIndex());
  auto* editor = qobject_cast<QLineEdit*>(Editor());
  ASSERT_NE(editor, nullptr);
  editor->setText(QStringLiteral("1\r\n2"));
  Grid()->FinishEditing();
  EXPECT_EQ(Cell(X, 1), u"old");
}

TEST_F(MainFormTest, RowHeadingClickTogglesTheExclusionMarker) {
  ClickRowHeading(7);
  EXPECT_EQ(form.Table().Cell(0, 7), u"7   ×");
  EXPECT_TRUE(form.Table().IsExcluded(7));
  EXPECT_EQ(Grid()->CurrentRow(), 1);  // the heading is no selection handle
  ClickRowHeading(7);
  EXPECT_EQ(form.Table().Cell(0, 7), u"7");
}

TEST_F(MainFormTest, RightClickRemembersTheCellForTheMenu) {
  const QRect cell = Grid()->visualRect(form.TableModel().IndexOf(Y, 5));
  QTest::mousePress(Grid()->viewport(), Qt::RightButton, Qt::NoModifier, cell.center());
  EXPECT_EQ(Grid()->PopupCol(), Y);
  EXPECT_EQ(Grid()->PopupRow(), 5);
  EXPECT_EQ(Grid()->CurrentRow(), 1);
  form.PopupMenu1Popup();
  EXPECT_EQ(Grid()->CurrentColumn(), Y);
  EXPECT_EQ(Grid()->CurrentRow(), 5);
}

TEST_F(MainFormTest, MenuOverTheCellBeingEditedServesThatCell) {
  Grid()->SetCurrentCell(Y, 5);
  Grid()->SetCurrentCell(X, 3);  // the in-place editor opens on the current cell
  QWidget* editor = Editor();
  ASSERT_NE(editor, nullptr);
  QWidget* shownMenu = nullptr;
  QTimer::singleShot(0, [&shownMenu] {
    shownMenu = QApplication::activePopupWidget();
    if (shownMenu != nullptr) shownMenu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          editor->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(editor, &event);
  EXPECT_EQ(shownMenu, form.PopupMenu1);
  EXPECT_EQ(Grid()->CurrentColumn(), X);
  EXPECT_EQ(Grid()->CurrentRow(), 3);
}

TEST_F(MainFormTest, GridMenuHasEveryItem) {
  QStringList captions;
  for (const QAction* action : form.PopupMenu1->actions()) captions.append(action->text());
  EXPECT_EQ(captions, (QStringList{"复制(&C)", "粘贴(&P)", "插入单元格(&I)", "删除单元格(&D)",
                                   "插入行(&L)", "删除行(&X)", "交换XY列(&W)", "清空数据表(&E)",
                                   "回归／拟合(&R)", "", "编辑器属性..."}));
}

TEST_F(MainFormTest, MenuRowCommandsAndSwap) {
  SetCell(X, 1, QStringLiteral("1"));
  SetCell(Y, 1, QStringLiteral("10"));
  Grid()->SetCurrentCell(Y, 1);
  form.MenuInsertLine->trigger();
  EXPECT_TRUE(Cell(X, 1).isEmpty());
  EXPECT_EQ(Cell(Y, 2), u"10");
  form.MenuSwapXY->trigger();
  EXPECT_EQ(Cell(X, 2), u"10");
  EXPECT_EQ(Cell(Y, 2), u"1");
  form.MenuDelLine->trigger();
  EXPECT_EQ(Cell(X, 1), u"10");
  form.MenuClear->trigger();
  EXPECT_EQ(core::LastUsedRow(form.Table()), 0);
}

TEST_F(MainFormTest, PasteAndCopyThroughTheClipboard) {
  Grid()->SetCurrentCell(Y, 2);
  QApplication::clipboard()->setText(QStringLiteral("1.5\tabc\r\n2\t0.25\t9\r\n"));
  form.Button10->click();
  EXPECT_EQ(Cell(X, 2), u"1.5");
  EXPECT_EQ(Cell(Y, 2), u"abc");
  EXPECT_EQ(Cell(Y, 3), u"0.25");
  form.Button4->click();
  EXPECT_EQ(QApplication::clipboard()->text(),
            QStringLiteral("x\ty\r\n\t\r\n1.50000\tabc\r\n2.00000\t0.25000\r\n"));
}

TEST_F(MainFormTest, ClearScrollsBackToTheTopSoThatTypingGoesWhereItIsSeen) {
  for (int row = 1; row <= 127; ++row) SetCell(X, row, QString::number(row));
  Grid()->verticalScrollBar()->setValue(Grid()->verticalScrollBar()->maximum());
  ASSERT_GT(Grid()->rowAt(0), 100);  // the last rows are in view, the current cell is (1, 1)
  form.Button9->click();
  EXPECT_EQ(Grid()->verticalScrollBar()->value(), 0);
  EXPECT_EQ(Grid()->rowAt(0), 0);
  TypeIntoCurrentCell(QStringLiteral("5"));
  PressEnter();
  EXPECT_EQ(Cell(X, 1), u"5");
  EXPECT_EQ(core::LastUsedRow(form.Table()), 1);
}

TEST_F(MainFormTest, TheTableTakesBackItsOwnCopyAndRegressAcceptsIt) {
  const char* rows[][2] = {{"1", "3.1"}, {"2", "4.9"}, {"3", "7.2"}, {"4", "8.8"}};
  for (int r = 0; r < 4; ++r) {
    SetCell(X, r + 1, QString::fromLatin1(rows[r][0]));
    SetCell(Y, r + 1, QString::fromLatin1(rows[r][1]));
  }
  form.Button4->click();
  ASSERT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("x\ty\r\n")));
  form.MenuClear->trigger();
  form.Button10->click();
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(Cell(X, r + 1).toDouble(), QString::fromLatin1(rows[r][0]).toDouble()) << r;
    EXPECT_EQ(Cell(Y, r + 1).toDouble(), QString::fromLatin1(rows[r][1]).toDouble()) << r;
  }
  EXPECT_EQ(core::LastUsedRow(form.Table()), 4);
  form.Button1->click();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(form.State().ViewMode, core::View::Curve);
  EXPECT_EQ(form.State().PointCount, 4);
}

TEST_F(MainFormTest, PasteKeyInTheCellEditorPastesTableTextAsThePasteCommand) {
  SetCell(X, 2, QStringLiteral("old"));
  Grid()->SetCurrentCell(X, 2);
  TypeIntoCurrentCell(QStringLiteral("9"));
  QApplication::clipboard()->setText(QStringLiteral("x\ty\r\n1\t2\r\n3\t4\r\n"));
  QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  // The typed text is committed first, then two rows make room for the two lines.
  EXPECT_EQ(Cell(X, 2), u"1");
  EXPECT_EQ(Cell(Y, 2), u"2");
  EXPECT_EQ(Cell(X, 3), u"3");
  EXPECT_EQ(Cell(Y, 3), u"4");
  EXPECT_EQ(Cell(X, 4), u"9");
  EXPECT_EQ(core::LastUsedRow(form.Table()), 4);
}

TEST_F(MainFormTest, PasteKeyInTheCellEditorPastesASingleValueIntoTheEditor) {
  Grid()->SetCurrentCell(X, 3);
  TypeIntoCurrentCell(QStringLiteral("1"));
  QApplication::clipboard()->setText(QStringLiteral("0.25"));
  QTest::keyClick(Editor(), Qt::Key_V, Qt::ControlModifier);
  PressEnter();
  EXPECT_EQ(Cell(X, 3), u"10.25");
  EXPECT_EQ(core::LastUsedRow(form.Table()), 3);
}

TEST_F(MainFormTest, PasteKeyOnTheGridPastesAtTheCurrentCell) {
  Grid()->SetCurrentCell(Y, 5);
  Grid()->FinishEditing();
  Grid()->setFocus();
  QApplication::clipboard()->setText(QStringLiteral("7\t8"));
  QTest::keyClick(Grid(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Cell(X, 5), u"7");
  EXPECT_EQ(Cell(Y, 5), u"8");
}

TEST_F(MainFormTest, NumbersTooWideForTheirCellShowInExponentFormWithTheFullValueAsTooltip) {
  SetCell(X, 1, QStringLiteral("1e15"));
  SetCell(Y, 1, QStringLiteral("-123456.789"));
  SetCell(X, 2, QStringLiteral("12345678901234567890abc"));
  EXPECT_EQ(Grid()->ShownText(X, 1), u"1.00000E+15");
  EXPECT_EQ(Grid()->ShownText(Y, 1), u"-123456.78900");
  EXPECT_EQ(Grid()->ShownText(X, 2), u"12345678901234567890abc");  // text, not a number
  EXPECT_EQ(Cell(X, 1), u"1e15");                                  // the cell keeps its text

  const auto tooltipOver = [this](int column, int row) {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    const QRect cell = Grid()->visualRect(form.TableModel().IndexOf(column, row));
    QHelpEvent event(QEvent::ToolTip, cell.center(),
                     Grid()->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(Grid()->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tooltipOver(X, 1), u"1000000000000000.00000");
  EXPECT_EQ(tooltipOver(Y, 1), QString());
  core::Preferences asTyped = form.State().Settings;
  asTyped.FixedDecPoint = false;  // the typed text then, as typed
  form.Controller().SetPreferences(asTyped);
  EXPECT_EQ(Grid()->ShownText(X, 1), u"1e15");
}

TEST_F(MainFormTest, ModelChoiceSetsTheCurveCodeAndTheOptionBoxes) {
  form.ComboBox1->setCurrentIndex(4);
  EXPECT_EQ(form.State().CurveCode, 11);
  EXPECT_TRUE(form.CheckBox1->isVisible());
  EXPECT_TRUE(form.CheckBox2->isVisible());
  form.ComboBox1->setCurrentIndex(8);
  EXPECT_EQ(form.State().CurveCode, 5);
  EXPECT_FALSE(form.CheckBox1->isVisible());
  EXPECT_TRUE(form.CheckBox2->isVisible());
  form.ComboBox1->setCurrentIndex(9);
  EXPECT_EQ(form.State().CurveCode, 100);
  EXPECT_FALSE(form.CheckBox2->isVisible());
}

TEST_F(MainFormTest, InputsReachTheApplicationState) {
  form.CheckBox3->setChecked(true);
  form.Edit4->setText(QStringLiteral("0.05"));
  form.ComboBox2->setCurrentIndex(2);
  form.ComboBox3->setCurrentIndex(4);
  form.Edit2->setText(QStringLiteral("浓度"));
  const core::CalcInputs& inputs = form.State().Inputs;
  EXPECT_TRUE(inputs.SubtractBackground);
  EXPECT_EQ(inputs.BackgroundText, u"0.05");
  EXPECT_EQ(inputs.XTransform, 2);
  EXPECT_EQ(inputs.YTransform, 4);
  EXPECT_EQ(inputs.XTitle, u"浓度");
}

TEST_F(MainFormTest, RegressOnAnEmptyTableShowsTheMessageAndChangesNothing) {
  form.Button1->click();
  EXPECT_EQ(ShownTexts(),
            std::vector<QString>{QStringLiteral("必须有两对以上数据才能进行回归计算.")});
  EXPECT_EQ(form.State().ViewMode, core::View::Table);
  EXPECT_EQ(form.Button1->text(), u"回归/拟合(&R)");
  EXPECT_TRUE(form.StringGrid1->isVisible());
  EXPECT_TRUE(form.ComboBox1->isEnabled());
}

TEST_F(MainFormTest, ViewsSwitchCaptionsAndEnabledStates) {
  form.Controller().SetView(core::View::Curve);
  form.UpdateView();
  EXPECT_EQ(form.Button1->text(), u"数据输入(&R)");
  EXPECT_TRUE(form.Image1->isVisible());
  EXPECT_FALSE(form.StringGrid1->isVisible());
  EXPECT_FALSE(form.ComboBox1->isEnabled());
  EXPECT_FALSE(form.Edit4->isEnabled());
  EXPECT_FALSE(form.Button10->isEnabled());
  EXPECT_FALSE(form.Button9->isVisible());
  EXPECT_TRUE(form.Button8->isEnabled());

  form.Button2->click();
  EXPECT_EQ(form.State().ViewMode, core::View::XFromY);
  EXPECT_EQ(form.Button1->text(), u"曲线(&R)");
  EXPECT_FALSE(form.Button2->isEnabled());
  EXPECT_TRUE(form.Button3->isEnabled());
  EXPECT_TRUE(form.ListView1->isVisible());
  EXPECT_TRUE(form.Edit1->isVisible());
  EXPECT_TRUE(form.Button7->isDefault());
  EXPECT_TRUE(form.Button9->isVisible());
  EXPECT_TRUE(form.Button10->isEnabled());
  EXPECT_EQ(form.Label4->text(), u"Y值  ");
  EXPECT_EQ(form.ListView1->headerItem()->text(0), u"Y值");
  EXPECT_EQ(form.ListView1->headerItem()->text(1), u"X值");

  form.Button3->click();
  EXPECT_EQ(form.State().ViewMode, core::View::YFromX);
  EXPECT_TRUE(form.Button2->isEnabled());
  EXPECT_FALSE(form.Button3->isEnabled());
  EXPECT_EQ(form.Label4->text(), u"X值  ");
  EXPECT_EQ(form.ListView1->headerItem()->text(0), u"X值");

  form.Button1->click();
  EXPECT_EQ(form.State().ViewMode, core::View::Curve);
  EXPECT_FALSE(form.Button7->isDefault());
  form.Button1->click();
  EXPECT_EQ(form.State().ViewMode, core::View::Table);
  EXPECT_TRUE(form.StringGrid1->isVisible());
  EXPECT_TRUE(form.ComboBox1->isEnabled());
  EXPECT_FALSE(form.Button2->isVisible());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(MainFormTest, ReportButtonDisabledForTheSpline) {
  form.ComboBox1->setCurrentIndex(9);
  form.Controller().SetView(core::View::Curve);
  form.UpdateView();
  EXPECT_TRUE(form.Button8->isVisible());
  EXPECT_FALSE(form.Button8->isEnabled());
}

TEST_F(MainFormTest, ClearInAListViewEmptiesOnlyThatList) {
  workbench::WorkState lists = form.Controller().Current();
  lists.Calc.XFromYInputs = {QStringLiteral("0.5")};
  lists.Calc.YFromXInputs = {QStringLiteral("3")};
  form.Controller().Apply(lists);
  SetCell(X, 1, QStringLiteral("1"));
  form.Controller().SetView(core::View::XFromY);
  form.UpdateView();
  form.Button9->click();
  EXPECT_TRUE(form.State().XFromYInputs.isEmpty());
  EXPECT_EQ(form.State().YFromXInputs, QStringList{QStringLiteral("3")});
  EXPECT_EQ(Cell(X, 1), u"1");
}

TEST_F(MainFormTest, ModifierKeysOnTheRegressButtonSetTheEstimateMargins) {
  QTest::mousePress(form.Button1, Qt::LeftButton, Qt::ControlModifier);
  QTest::mouseRelease(form.Button1, Qt::LeftButton, Qt::ControlModifier);
  EXPECT_EQ(form.State().Estimates.UpperMargin, 1.0);
  EXPECT_EQ(form.State().Estimates.LowerMargin, 0.05);
  form.MenuRegress->trigger();  // the menu does not pass the mouse handler
  EXPECT_EQ(form.State().Estimates.UpperMargin, 1.0);

  QTest::mousePress(form.Button1, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
  QTest::mouseRelease(form.Button1, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(form.State().Estimates.UpperMargin, 0.05);
  EXPECT_EQ(form.State().Estimates.LowerMargin, 0.05);
  EXPECT_TRUE(form.State().Estimates.AskInitialParams);
}

TEST_F(MainFormTest, ShiftAltRegressShowsTheEstimatesBeforeTheFit) {
  const double curve[][2] = {{0.1, 0.08}, {1, 0.35}, {10, 1.6}, {100, 2.8}, {1000, 3.1}};
  for (int r = 0; r < 5; ++r) {
    SetCell(X, r + 1, QString::number(curve[r][0]));
    SetCell(Y, r + 1, QString::number(curve[r][1]));
  }
  form.ComboBox1->setCurrentIndex(5);  // four-parameter logistic
  std::vector<int> shownCounts;
  // The asymptotes first, then all four parameters; the user changes the upper asymptote.
  ui::testing::WhenModal<TParamForm>([&](TParamForm& asymptotes) {
    shownCounts.push_back(asymptotes.ParamCount());
    EXPECT_EQ(asymptotes.Label1->text(), u"&A 的值   ");
    ui::testing::WhenModal<TParamForm>([&](TParamForm& all) {
      shownCounts.push_back(all.ParamCount());
      all.Button2->click();
    });
    asymptotes.Button2->click();
  });
  QTest::mouseClick(form.Button1, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(shownCounts, (std::vector<int>{2, 4}));
  EXPECT_EQ(form.State().ViewMode, core::View::Curve);
  EXPECT_TRUE(form.Image1->isVisible());
}

// The dialogs run while nothing is computed: the asymptote typed in the first reaches the
// estimates of the second and the fit, and floating-point flags that the toolkit raises meanwhile
// are no faults of the fit.
TEST_F(MainFormTest, TheAsymptoteTypedFirstReachesTheSecondDialogAndTheFit) {
  const double curve[][2] = {{0.1, 0.08}, {1, 0.35}, {10, 1.6}, {100, 2.8}, {1000, 3.1}};
  for (int r = 0; r < 5; ++r) {
    SetCell(X, r + 1, QString::number(curve[r][0]));
    SetCell(Y, r + 1, QString::number(curve[r][1]));
  }
  form.ComboBox1->setCurrentIndex(5);  // four-parameter logistic
  QString shownA;
  QString shownD;
  ui::testing::WhenModal<TParamForm>([&](TParamForm& asymptotes) {
    ui::testing::WhenModal<TParamForm>([&](TParamForm& all) {
      shownA = all.Edit1->text();
      shownD = all.Edit4->text();
      QTest::mouseClick(all.Button1, Qt::LeftButton);
    });
    asymptotes.Edit1->setText(QStringLiteral("3.5"));
    std::feraiseexcept(FE_DIVBYZERO | FE_INVALID);
    QTest::mouseClick(asymptotes.Button1, Qt::LeftButton);
  });
  QTest::mouseClick(form.Button1, Qt::LeftButton, Qt::ShiftModifier | Qt::AltModifier);
  EXPECT_EQ(shownA, u"3.5");
  EXPECT_EQ(shownD, QString::number(0.08 - 0.05 * (3.1 - 0.08), 'g', 15));
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown[0].text.toStdString();
  EXPECT_EQ(form.State().ViewMode, core::View::Curve);
  EXPECT_EQ(form.State().FitResult, 0);
}

TEST_F(MainFormTest, QuitAsksOnlyWhenTheTableHoldsData) {
  boxes.answer = core::MessageAnswer::No;
  SetCell(Y, 3, QStringLiteral("0.1"));
  form.Button6->click();
  EXPECT_TRUE(form.isVisible());
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"退出");

  form.MenuClear->trigger();
  form.Button6->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(MainFormTest, QuitWithYesCloses) {
  SetCell(X, 1, QStringLiteral("1"));
  boxes.answer = core::MessageAnswer::Yes;
  form.close();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(MainFormTest, HelpWithoutItsPageShowsTheThreeLineError) {
  form.Button5->click();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"错误");
  EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("打开帮助文件时出现错误. \r")));
}

TEST_F(MainFormTest, AboutNeedsShiftAltAndCtrlOnTheEmptyPanel) {
  const QPoint empty(90, 320);
  ASSERT_EQ(form.Panel1->childAt(empty), nullptr);
  QTest::mouseClick(form.Panel1, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier, empty);
  EXPECT_TRUE(boxes.shown.empty());
  QTest::mouseClick(form.Panel1, Qt::LeftButton,
                    Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier, empty);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"About");
}

// With "扣除本底" ticked, the prompt left as it is subtracts nothing, and a background typed wrong
// stops the Regress with a message naming it (it once subtracted nothing, silently).
TEST_F(MainFormTest, ABackgroundTypedWrongStopsTheRegress) {
  const char* rows[][2] = {{"1", "3.1"}, {"2", "4.9"}, {"3", "7.2"}};
  for (int r = 0; r < 3; ++r) {
    SetCell(X, r + 1, QString::fromLatin1(rows[r][0]));
    SetCell(Y, r + 1, QString::fromLatin1(rows[r][1]));
  }
  QTest::mouseClick(form.CheckBox3, Qt::LeftButton);
  ASSERT_TRUE(form.CheckBox3->isChecked());
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(form.State().ViewMode, core::View::Curve);
  EXPECT_EQ(form.State().DataY[1], 3.1);
  QTest::mouseClick(form.Button1, Qt::LeftButton);  // back to the table

  QTest::mouseDClick(form.Edit4, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::keyClicks(form.Edit4, QStringLiteral("0,1"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(ShownTexts(),
            std::vector<QString>{QStringLiteral("错误: 您输入的不是有效的数字格式 (本底)")});
  EXPECT_EQ(form.State().ViewMode, core::View::Table);
  EXPECT_TRUE(form.StringGrid1->isVisible());

  boxes.shown.clear();
  QTest::mouseDClick(form.Edit4, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::keyClicks(form.Edit4, QStringLiteral("0.1"));
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(form.State().ViewMode, core::View::Curve);
  EXPECT_DOUBLE_EQ(form.State().DataY[1], 3.0);
}

TEST_F(MainFormTest, DoubleClickSelectsTheWholeBackgroundText) {
  QTest::mouseDClick(form.Edit4, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(form.Edit4->selectedText(), u"请输入本底");
}

}  // namespace
}  // namespace ui
