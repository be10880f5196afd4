// The plate import through the real widgets: the README's plate pasted with Ctrl+V, its layout
// marked with the mouse and the role buttons and keys, the standards typed and the QCs pasted,
// OK filling the main window's table and background and the results window's samples, Regress
// at once giving the results and the QCs' verdict; a layout saved, read back and remembered in the
// settings file; a bad paste, a reader's overflow and a typing error refused where they are; a
// 384-well plate; the main window's table replaced only when the user agrees.
#include "ui/plate/plate_import_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

#include "assay/evaluate.h"
#include "catalogue/models.h"
#include "core/recording_message_boxes.h"
#include "core/table/data_preparation.h"
#include "core/window/float_text.h"
#include "ui/main/main_form.h"
#include "ui/results/assay_window.h"
#include "ui/test_files.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

constexpr int kFourParameterItem = 5;

QString Example(const char* name) {
  return QString::fromUtf8(testing::FileBytes(
      QStringLiteral(KC_TEST_DATA_DIR "/../../docs/examples/plates/") + QString::fromLatin1(name)));
}

plate::Well WellNamed(const char* name) { return *plate::ParseWellName(QString::fromLatin1(name)); }

QPoint CenterOf(PlateGridView* grid, const char* well) {
  const plate::Well w = WellNamed(well);
  return grid->visualRect(grid->model()->index(w.Row, w.Column)).center();
}

// Wells selected as a user drags the mouse over them.
void Drag(PlateGridView* grid, const char* from, const char* to) {
  QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, CenterOf(grid, from));
  QTest::mouseMove(grid->viewport(), CenterOf(grid, to));
  QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, CenterOf(grid, to));
}

void PasteWithKey(QWidget* view, const QString& text) {
  QApplication::clipboard()->setText(text);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
}

// Typed into a cell of a table as a user types: the first key opens the editor.
void Type(QAbstractItemView* view, int row, int column, const QString& text) {
  view->setCurrentIndex(view->model()->index(row, column));
  view->setFocus();
  QTest::keyClick(view, text[0].toLatin1());
  QWidget* editor = view->indexWidget(view->currentIndex());
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, text.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
  QCoreApplication::processEvents();  // the delegate commits on Return through the event loop
}

bool Marked(PlateGridView* grid, const char* well) {
  const plate::Well w = WellNamed(well);
  return grid->model()->index(w.Row, w.Column).data(PlateGridModel::kMarkedRole).toBool();
}

bool OkEnabled(const PlateImportDialog& dialog) {
  return dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled();
}

double Number(const QString& text) {
  const std::optional<double> value = core::TextToFloat(text);
  EXPECT_TRUE(value) << text.toStdString();
  return value.value_or(NAN);
}

class PlateImportDialogTest : public ::testing::Test {
 protected:
  PlateImportDialogTest() { OpenForm(); }
  ~PlateImportDialogTest() override { catalogue::ModelsStateInstance() = {}; }

  void OpenForm() {
    form = std::make_unique<TMainForm>(core::PreferencesLocation{SettingsFile(), SettingsFile()});
    form->SetMessageBoxes(&boxes);
    form->show();
    form->MenuAssayResults->trigger();
    window = form->AssayResults();
    ASSERT_NE(window, nullptr);
  }

  QString SettingsFile() const { return dir.filePath(QStringLiteral("Preference.ini")); }

  // The import button clicked; `action` runs in the open dialog, at a size that shows a 96-well
  // plate whole.
  void InDialog(const std::function<void(PlateImportDialog&)>& action) {
    testing::WhenModal<PlateImportDialog>([action](PlateImportDialog& dialog) {
      dialog.resize(1400, 1000);
      QCoreApplication::processEvents();
      action(dialog);
    });
    window->ImportPlateButton->click();
  }

  // The README's plate, layout and tables pasted.
  static void PasteExample(PlateImportDialog& dialog) {
    PasteWithKey(dialog.ResponsesGrid, Example("day1/plate01.csv"));
    PasteWithKey(dialog.LayoutGrid, Example("layout.txt"));
    PasteWithKey(dialog.StandardsTable, Example("standards.txt"));
    PasteWithKey(dialog.QcsTable, Example("qcs.txt"));
  }

  QTemporaryDir dir;
  core::testing::RecordingMessageBoxes boxes;
  std::unique_ptr<TMainForm> form;
  AssayWindow* window = nullptr;
};

TEST_F(PlateImportDialogTest, FromAReadersPlateToTheResultsOfItsSamplesAndQcs) {
  std::vector<assay::SampleInput> imported;
  form->ComboBox1->setCurrentIndex(kFourParameterItem);  // the curve of the assay, chosen once
  InDialog([&imported](PlateImportDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), u"导入板数据");
    EXPECT_FALSE(OkEnabled(dialog));
    EXPECT_TRUE(dialog.ProblemLine->text().startsWith(QStringLiteral("请粘贴酶标仪的读数")));
    PasteWithKey(dialog.ResponsesGrid, Example("day1/plate01.csv"));
    EXPECT_EQ(dialog.Sheet().Responses().Texts[0], u"3,0827");
    EXPECT_EQ(dialog.StatusLine->text(), u"已粘贴读数: 96 孔板 (8 × 12), 88 个孔有值");

    // The README's layout, marked as a bench scientist marks it.
    PlateGridView* layout = dialog.LayoutGrid;
    Drag(layout, "A1", "H2");
    EXPECT_EQ(dialog.ResponsesGrid->SelectedWells().size(), 16u);  // both plates show it
    EXPECT_EQ(dialog.LabelEdit->text(), u"S1");
    dialog.StandardButton->click();  // duplicates side by side, down the plate
    EXPECT_EQ(dialog.StatusLine->text(), u"已标记 16 个孔: S1 – S8");
    EXPECT_EQ(dialog.LabelEdit->text(), u"S9");
    Drag(layout, "A3", "B3");
    QTest::keyClick(layout, Qt::Key_B);
    dialog.DirectionBox->setCurrentIndex(1);  // replicates one above the other
    for (const auto& [top, label] : {std::pair("C3", "QHigh"), {"E3", "QMid"}, {"G3", "QLow"}}) {
      const plate::Well well = WellNamed(top);
      Drag(layout, top, plate::WellName({well.Row + 1, well.Column}).toLatin1().constData());
      dialog.LabelEdit->selectAll();
      QTest::keyClicks(dialog.LabelEdit, QString::fromLatin1(label));
      QTest::keyClick(dialog.LabelEdit, Qt::Key_Return);
    }
    EXPECT_TRUE(dialog.isVisible());  // Enter in the label field marks; it is not OK
    Drag(layout, "A4", "H11");
    QTest::keyClick(layout, Qt::Key_U);
    EXPECT_EQ(dialog.StatusLine->text(), u"已标记 64 个孔: U1 – U32");
    const plate::PlateRead<plate::PlateLayout> readme =
        plate::ReadPlateLayout(Example("layout.txt"));
    ASSERT_TRUE(readme.Value);
    EXPECT_EQ(dialog.Sheet().Layout().Labels, readme.Value->Labels);
    EXPECT_EQ(layout->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(),
              WellRoleColor(plate::WellRole::Standard));
    EXPECT_EQ(dialog.ResponsesGrid->model()->index(2, 2).data(Qt::BackgroundRole).value<QColor>(),
              WellRoleColor(plate::WellRole::Qc));

    // The tables list what the layout uses; the standards are typed, the QCs pasted.
    EXPECT_EQ(dialog.StandardsTable->model()->index(7, 0).data().toString(), u"S8");
    EXPECT_TRUE(
        dialog.ProblemLine->text().contains(QStringLiteral("S1 (孔 A1) 在标准品浓度表中没有浓度")));
    const char* const concentrations[] = {"1000",   "333.33", "111.11", "37.037",
                                          "12.346", "4.1152", "1.3717", "0.45725"};
    for (int row = 0; row < 8; ++row)
      Type(dialog.StandardsTable, row, 1, QString::fromLatin1(concentrations[row]));
    PasteWithKey(dialog.QcsTable, Example("qcs.txt"));
    dialog.DilutionsTable->setCurrentIndex(dialog.DilutionsTable->model()->index(0, 0));
    PasteWithKey(dialog.DilutionsTable, Example("dilutions.txt"));
    ASSERT_TRUE(OkEnabled(dialog)) << dialog.ProblemLine->text().toStdString();
    EXPECT_FALSE(dialog.ProblemLine->isVisible());
    EXPECT_TRUE(dialog.SummaryLine->text().startsWith(QStringLiteral(
        "标准品 16 孔 (8 个水平), 空白 2 孔 (均值 0.0376), 样品 64 孔 (32 个), 质控 6 孔 (3 个); "
        "本底 0.0376 (空白孔均值).")));
    imported = dialog.Import().Contents->SampleInputs();
    QTest::mouseClick(dialog.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  EXPECT_TRUE(boxes.shown.empty());  // an empty table is replaced without a question

  // The main window: the standards in its table, the blank mean as its background, fitted at
  // once with its curve, which is on show.
  const core::DataTable& table = form->Table();
  EXPECT_EQ(core::LastUsedRow(table), 16);
  EXPECT_EQ(Number(table.Cell(1, 3)), 333.33);  // S2 in B1
  EXPECT_EQ(Number(table.Cell(2, 3)), 2.5763);
  EXPECT_TRUE(form->CheckBox3->isChecked());
  // The blank mean as the results window writes it; the whole value behind it, in its tooltip
  // and in the fit (the responses less it, below).
  EXPECT_EQ(form->Edit4->text(), u"0.0376");
  EXPECT_TRUE(form->Edit4->toolTip().endsWith(
      QString::number((0.0372 + 0.0380) / 2, 'g', QLocale::FloatingPointShortest)));
  ASSERT_EQ(form->State().ViewMode, core::View::Curve);
  EXPECT_TRUE(form->Image1->isVisible());
  // The results window: the samples and QCs, and their results.
  EXPECT_EQ(window->SamplesModel->Sheet().Wells().size(), 70u);
  EXPECT_EQ(window->SamplesModel->Sheet().Cell(0, 2), u"10");  // U1's dilution
  EXPECT_TRUE(window->StatusLine->text().startsWith(QStringLiteral("已导入板数据: 标准品 16 孔")));
  EXPECT_TRUE(
      window->StatusLine->text().endsWith(QStringLiteral("; 已按 Logistic曲线拟合 (四参数) 回归")));
  ASSERT_EQ(form->State().FitPoints.size(), 16u);
  EXPECT_DOUBLE_EQ(form->State().FitPoints[0].Y, 3.0827 - (0.0372 + 0.0380) / 2);
  const assay::AssayResult expected =
      assay::Evaluate(form->State(), assay::AssaySettings{}, imported);
  ShownTableWidget& results = *window->SampleResults;
  ASSERT_EQ(results.rowCount(), 35);
  for (int r = 0; r < results.rowCount(); ++r) {
    const assay::SampleResult& sample = expected.Samples[static_cast<std::size_t>(r)];
    EXPECT_EQ(results.Text(r, QStringLiteral("样品")), sample.Name);
    if (sample.Reported) {
      EXPECT_NEAR(Number(results.Text(r, QStringLiteral("浓度×稀释"))), *sample.Reported,
                  5e-6 * *sample.Reported)
          << sample.Name.toStdString();
    }
  }
  EXPECT_TRUE(window->QcPart->isVisible());
  ASSERT_EQ(window->QcTable->rowCount(), 3);
  const std::optional<plate::QcVerdict> qcs =
      plate::JudgeQcs(expected.Samples, {{"QHigh", 400}, {"QMid", 60}, {"QLow", 8}}, {});
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(window->QcTable->Text(r, QStringLiteral("质控")), qcs->Qcs[r].Name);
    EXPECT_NEAR(Number(window->QcTable->Text(r, QStringLiteral("回收率(%)"))),
                *qcs->Qcs[r].Recovery, 0.05);
  }
  EXPECT_TRUE(window->QcVerdictLabel->text().contains(
      qcs->Accepted ? QStringLiteral("质控: 接受") : QStringLiteral("质控: 不接受")));
}

TEST_F(PlateImportDialogTest, ALayoutIsSavedReadBackAndRememberedForTheNextStart) {
  const QString path = dir.filePath(QStringLiteral("ELISA 布局.txt"));
  InDialog([&path](PlateImportDialog& dialog) {
    PasteWithKey(dialog.LayoutGrid, Example("layout.txt"));
    const std::vector<QString> labels = dialog.Sheet().Layout().Labels;
    testing::ChooseInFileDialog(path);
    dialog.SaveLayoutButton->click();
    // As the README shows it.
    EXPECT_EQ(QString::fromUtf8(testing::FileBytes(path)), Example("layout.txt"));

    dialog.ClearLayoutButton->click();
    EXPECT_FALSE(dialog.Sheet().HasLabels());
    EXPECT_EQ(dialog.StandardsTable->model()->index(0, 0).data().toString(), QString());
    testing::ChooseInFileDialog(path);
    dialog.LoadLayoutButton->click();
    EXPECT_EQ(dialog.Sheet().Layout().Labels, labels);
    EXPECT_EQ(dialog.StandardsTable->model()->index(0, 0).data().toString(), u"S1");
    dialog.reject();
  });
  ASSERT_TRUE(form->close());
  EXPECT_TRUE(testing::FileBytes(SettingsFile()).contains(("PlateLayoutFile=" + path).toUtf8()));

  // The next start reads the layout at once.
  form.reset();
  OpenForm();
  InDialog([&path](PlateImportDialog& dialog) {
    EXPECT_EQ(dialog.LayoutFile(), path);
    EXPECT_EQ(dialog.Sheet().Layout().Labels[0], u"S1");
    EXPECT_EQ(dialog.StatusLine->text(), QStringLiteral("已读入上次使用的布局: ") + path);
    dialog.reject();
  });
}

TEST_F(PlateImportDialogTest, WhatDoesNotReadIsSaidAndMarkedAndOkWaits) {
  InDialog([](PlateImportDialog& dialog) {
    PasteExample(dialog);
    ASSERT_TRUE(OkEnabled(dialog)) << dialog.ProblemLine->text().toStdString();
    // In a well the layout does not use, any text is ignored.
    Type(dialog.ResponsesGrid, 7, 11, QStringLiteral("OVRFLW"));
    EXPECT_TRUE(OkEnabled(dialog)) << dialog.ProblemLine->text().toStdString();
    EXPECT_FALSE(Marked(dialog.ResponsesGrid, "H12"));

    // A reader's overflow in one well of a standard: the well is left out, and the summary says so.
    Type(dialog.ResponsesGrid, 1, 1, QStringLiteral("OVRFLW"));
    EXPECT_TRUE(OkEnabled(dialog)) << dialog.ProblemLine->text().toStdString();
    EXPECT_TRUE(dialog.SummaryLine->text().contains(
        QStringLiteral("无读数的孔 1 个, 不计入均值: B2 (S2) OVRFLW")))
        << dialog.SummaryLine->text().toStdString();
    // In the level's other well too: said, marked on both plates, OK waits.
    Type(dialog.ResponsesGrid, 1, 0, QStringLiteral("OVER"));
    EXPECT_EQ(dialog.ProblemLine->text(),
              u"不能导入: 标准品 S2 没有一个孔有读数 (B1 OVER, B2 OVRFLW)");
    EXPECT_TRUE(Marked(dialog.ResponsesGrid, "B1"));
    EXPECT_TRUE(Marked(dialog.LayoutGrid, "B1"));
    EXPECT_FALSE(Marked(dialog.LayoutGrid, "C1"));
    Type(dialog.ResponsesGrid, 1, 0, QStringLiteral("2,5763"));
    // A typing error over a standard: said, marked on both plates, OK waits.
    Type(dialog.ResponsesGrid, 1, 1, QStringLiteral("OVRFLWx"));
    EXPECT_EQ(dialog.ProblemLine->text(), u"不能导入: 孔 B2 (S2) 的读数 \"OVRFLWx\" 不是数字");
    EXPECT_TRUE(Marked(dialog.ResponsesGrid, "B2"));
    EXPECT_TRUE(Marked(dialog.LayoutGrid, "B2"));
    EXPECT_FALSE(Marked(dialog.LayoutGrid, "B1"));
    // The wider text widens the wells of both plates, which stay one above the other.
    EXPECT_GT(dialog.ResponsesGrid->columnWidth(0),
              dialog.fontMetrics().horizontalAdvance(QStringLiteral("OVRFLW")));
    EXPECT_EQ(dialog.LayoutGrid->columnWidth(0), dialog.ResponsesGrid->columnWidth(0));
    EXPECT_TRUE(dialog.ResponsesGrid->model()
                    ->index(1, 1)
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("不是数字")));
    EXPECT_FALSE(OkEnabled(dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    Type(dialog.ResponsesGrid, 1, 1, QStringLiteral("2,4874"));
    EXPECT_FALSE(Marked(dialog.ResponsesGrid, "B2"));
    EXPECT_TRUE(OkEnabled(dialog));

    // A typing error in a table: its cell is marked.
    Type(dialog.StandardsTable, 2, 1, QStringLiteral("111,11x"));
    EXPECT_EQ(dialog.ProblemLine->text(), u"不能导入: 标准品浓度表第 3 行: \"111,11x\" 不是数字");
    const QModelIndex bad = dialog.StandardsTable->model()->index(2, 1);
    EXPECT_EQ(bad.data(Qt::BackgroundRole).value<QColor>(), QColor(0xff, 0xd0, 0xd0));
    EXPECT_FALSE(dialog.StandardsTable->model()->index(1, 1).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(OkEnabled(dialog));
    // An emptied concentration: the level's row and its first well.
    dialog.StandardsTable->setCurrentIndex(bad);
    QTest::keyClick(dialog.StandardsTable, Qt::Key_Delete);
    EXPECT_EQ(dialog.ProblemLine->text(), u"不能导入: 标准品 S3 (孔 C1) 在标准品浓度表中没有浓度");
    EXPECT_TRUE(Marked(dialog.LayoutGrid, "C1"));
    EXPECT_TRUE(bad.data(Qt::BackgroundRole).isValid());
    dialog.reject();
  });
  EXPECT_EQ(core::LastUsedRow(form->Table()), 0);
}

// The README's layout with one line changed (line 1 holds the column headings).
QString LayoutWithLine(int line, const QString& text) {
  QStringList lines = Example("layout.txt").split(QStringLiteral("\r\n"));
  lines[line - 1] = text;
  return lines.join(QStringLiteral("\r\n"));
}

// A paste or a layout file that does not read as a plate is refused with its place, and the
// dialog keeps the plate it held.
TEST_F(PlateImportDialogTest, APasteOrFileThatDoesNotReadIsRefusedAndTheHeldPlateStays) {
  enum class Via { ResponsesPaste, LayoutPaste, LayoutFile };
  QString sevenRows;
  for (int r = 0; r < 7; ++r) sevenRows += QStringLiteral("0.1\t0.2\t0.3\n");
  const QString layoutFile = dir.filePath(QStringLiteral("broken.txt"));
  const struct {
    Via via;
    QString text;
    QString said;
  } cases[] = {
      {Via::ResponsesPaste, sevenRows,
       QStringLiteral(
           "粘贴的文本不是整板读数 — 第 7 行: 只有 7 行; 板应有 8 行 (A–H) 或 16 行 (A–P)")},
      {Via::ResponsesPaste, QStringLiteral("A1,0.5\nA25,0.7\n"),
       QStringLiteral("粘贴的文本不是整板读数 — 第 2 行第 1 列: \"A25\" 不是孔位 (A1 到 P24)")},
      {Via::LayoutPaste, LayoutWithLine(9, QStringLiteral("J\tS8\tS8")),
       QStringLiteral("粘贴的文本不是布局 — 第 9 行第 1 列: 行标题是 \"J\", 这里应为 H")},
      {Via::LayoutFile,
       LayoutWithLine(
           2, QStringLiteral("A\tS1\tS1\tB\tU1\tU5\tU9\tU13\tU17\tU21\tU25\tU29\tU33\tU34")),
       QStringLiteral(
           "布局文件 %1 不能读入 — 第 2 行第 14 列: A 行多于 12 个单元格 (96 孔板 (8 × 12))")
           .arg(layoutFile)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said.toStdString());
    InDialog([&](PlateImportDialog& dialog) {
      PasteExample(dialog);
      const workbench::PlateSheet held = dialog.Sheet();
      switch (c.via) {
        case Via::ResponsesPaste:
          PasteWithKey(dialog.ResponsesGrid, c.text);
          break;
        case Via::LayoutPaste:
          PasteWithKey(dialog.LayoutGrid, c.text);
          break;
        case Via::LayoutFile: {
          QFile file(layoutFile);
          ASSERT_TRUE(file.open(QIODevice::WriteOnly));
          file.write(c.text.toUtf8());
          file.close();
          testing::ChooseInFileDialog(layoutFile);
          dialog.LoadLayoutButton->click();
          break;
        }
      }
      EXPECT_EQ(dialog.StatusLine->text().toStdString(), c.said.toStdString());
      EXPECT_EQ(dialog.Sheet().Responses().Texts, held.Responses().Texts);
      EXPECT_EQ(dialog.Sheet().Layout().Labels, held.Layout().Labels);
      EXPECT_TRUE(OkEnabled(dialog));
      EXPECT_TRUE(dialog.LayoutFile().isEmpty());  // a file that did not read is not remembered
      dialog.reject();
    });
  }
  EXPECT_TRUE(boxes.shown.empty());
}

// Files through the one reader and the one writer, with their reasons; and the decimal mark
// chosen in the dialog where the plate does not show it.
TEST_F(PlateImportDialogTest, FilesGiveTheirReasonsAndTheDecimalMarkCanBeChosen) {
  const QString fifo = dir.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString latin = dir.filePath(QStringLiteral("latin.txt"));
  {
    QFile file(latin);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        Example("layout.txt").replace(QStringLiteral("U5"), QStringLiteral("Probe Ä")).toLatin1());
  }
  InDialog([&](PlateImportDialog& dialog) {
    PasteExample(dialog);
    // (The file dialog would ask first before it replaced an existing file.)
    EXPECT_FALSE(dialog.LoadLayout(fifo));
    EXPECT_FALSE(dialog.SaveLayout(QStringLiteral("/dev/full")));
    testing::ChooseInFileDialog(latin);
    dialog.LoadLayoutButton->click();
    EXPECT_EQ(dialog.Sheet().Layout().Labels[4], u"Probe Ä");

    // Thousandths without a decimal mark: 3,082 may be 3.082 or 3082.
    QString thousands = Example("day1/plate01.csv");
    thousands.replace(QRegularExpression(QStringLiteral("(\\d),(\\d{3})\\d")),
                      QStringLiteral("\\1,\\2"));
    thousands.replace(QRegularExpression(QStringLiteral("0,0*(\\d)")), QStringLiteral("\\1"));
    PasteWithKey(dialog.ResponsesGrid, thousands);
    EXPECT_TRUE(dialog.ProblemLine->text().contains(QStringLiteral("可能是 3.082, 也可能是 3082")))
        << dialog.ProblemLine->text().toStdString();
    EXPECT_FALSE(OkEnabled(dialog));
    dialog.DecimalBox->setCurrentIndex(1);  // 逗号
    EXPECT_TRUE(OkEnabled(dialog)) << dialog.ProblemLine->text().toStdString();
    dialog.reject();
  });
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, QStringLiteral("无法读取文件 %1: 不是普通文件").arg(fifo));
  EXPECT_EQ(boxes.shown[1].text, QStringLiteral("无法写入文件 /dev/full: No space left on device"));
}

// A 4PL whose concentrations the fit must give back: responses computed at known X.
double Response(double x) { return 0.05 + (3.0 - 0.05) / (1 + std::pow(x / 80.0, -1.3)); }
double SampleConcentration(int n) { return 2 + 7.5 * n; }  // U1 … U176, 9.5 to 1322

TEST_F(PlateImportDialogTest, A384WellPlateFromItsGridToItsSamples) {
  // Rows A–P with their letters and a line of column numbers: S1 … S16 in columns 1 and 2
  // (2000 halved at each level), samples in pairs side by side down the columns 3 to 24.
  QString grid;
  for (int c = 1; c <= 24; ++c) grid += u'\t' + QString::number(c);
  grid += u'\n';
  for (int r = 0; r < 16; ++r) {
    grid += plate::RowLetter(r);
    for (int c = 0; c < 24; ++c) {
      const double x =
          c < 2 ? 2000 / std::pow(2.0, r) : SampleConcentration((c - 2) / 2 * 16 + r + 1);
      grid += u'\t' + QString::number(Response(x), 'g', 17);
    }
    grid += u'\n';
  }
  QString standards;
  for (int level = 1; level <= 16; ++level)
    standards +=
        QStringLiteral("S%1\t%2\n").arg(level).arg(2000 / std::pow(2.0, level - 1), 0, 'g', 17);

  form->ComboBox1->setCurrentIndex(kFourParameterItem);
  InDialog([&](PlateImportDialog& dialog) {
    PasteWithKey(dialog.ResponsesGrid, grid);
    EXPECT_EQ(dialog.FormatBox->currentText(), u"384 孔板 (16 × 24)");
    EXPECT_EQ(dialog.LayoutGrid->model()->rowCount(), 16);
    EXPECT_EQ(dialog.LayoutGrid->model()->columnCount(), 24);
    // Columns 1 and 2 by their headings; the rest from C3 to the plate's last well by keys.
    QHeaderView* columns = dialog.LayoutGrid->horizontalHeader();
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {},
                      {columns->sectionViewportPosition(0) + 5, 5});
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      {columns->sectionViewportPosition(1) + 5, 5});
    EXPECT_EQ(dialog.LayoutGrid->SelectedWells().size(), 32u);
    dialog.StandardButton->click();
    EXPECT_EQ(dialog.StatusLine->text(), u"已标记 32 个孔: S1 – S16");
    QTest::mouseClick(dialog.LayoutGrid->viewport(), Qt::LeftButton, {},
                      CenterOf(dialog.LayoutGrid, "A3"));
    QTest::keyClick(dialog.LayoutGrid, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(dialog.LayoutGrid, Qt::Key_U);
    EXPECT_EQ(dialog.StatusLine->text(), u"已标记 352 个孔: U1 – U176");
    PasteWithKey(dialog.StandardsTable, standards);
    ASSERT_TRUE(OkEnabled(dialog)) << dialog.ProblemLine->text().toStdString();
    EXPECT_FALSE(dialog.BlankBackgroundBox->isEnabled());  // no blanks on this plate

    // Back to 96 wells would drop filled wells: asked, and declined.
    boxes.answer = core::MessageAnswer::No;
    dialog.FormatBox->setCurrentIndex(0);
    emit dialog.FormatBox->activated(0);
    EXPECT_EQ(dialog.Sheet().Format(), plate::kPlate384);
    EXPECT_EQ(dialog.FormatBox->currentIndex(), 1);
    dialog.Buttons->button(QDialogButtonBox::Ok)->click();
  });
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"导入板数据");
  EXPECT_TRUE(
      boxes.shown[0].text.startsWith(QStringLiteral("改为 96 孔板 (8 × 12) 后, 有 576 个孔")));

  EXPECT_EQ(core::LastUsedRow(form->Table()), 32);
  EXPECT_FALSE(form->CheckBox3->isChecked());  // no blanks: the background as it was
  ASSERT_EQ(form->State().ViewMode, core::View::Curve);
  ShownTableWidget& results = *window->SampleResults;
  ASSERT_EQ(results.rowCount(), 176);
  for (int r = 0; r < results.rowCount(); ++r) {
    const int n = results.Text(r, QStringLiteral("样品")).mid(1).toInt();
    EXPECT_NEAR(Number(results.Text(r, QStringLiteral("浓度"))), SampleConcentration(n),
                1e-3 * SampleConcentration(n))
        << n;
  }
}

TEST_F(PlateImportDialogTest, TheMainTableIsReplacedOnlyWhenTheUserAgrees) {
  form->TableModel().Modify([](core::DataTable& table) {
    table.SetCell(1, 1, QStringLiteral("5"));
    table.SetCell(2, 1, QStringLiteral("0.5"));
    table.ToggleExclusion(3);
  });
  InDialog([this](PlateImportDialog& dialog) {
    PasteExample(dialog);
    dialog.BlankBackgroundBox->setChecked(false);
    boxes.answer = core::MessageAnswer::No;
    dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].caption, u"导入板数据");
    EXPECT_EQ(boxes.shown[0].icon, core::MessageIcon::Question);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(form->Table().Cell(1, 1), u"5");
    boxes.answer = core::MessageAnswer::Yes;
    dialog.Buttons->button(QDialogButtonBox::Ok)->click();
    EXPECT_FALSE(dialog.isVisible());
  });
  EXPECT_EQ(Number(form->Table().Cell(1, 1)), 1000);
  EXPECT_FALSE(form->Table().IsExcluded(3));   // the old table's marks went with it
  EXPECT_FALSE(form->CheckBox3->isChecked());  // the blanks not wanted as the background
  EXPECT_EQ(form->Edit4->text(), u"请输入本底");
}

TEST_F(PlateImportDialogTest, ADialogOpenedAndCancelledLeavesTheSettingsFileAsBefore) {
  const QString without = dir.filePath(QStringLiteral("without.ini"));
  ASSERT_TRUE(core::StorePreferences(core::Preferences{}, without));
  // At the size it opened at: a dialog the user resized is remembered where it stood.
  testing::WhenModal<PlateImportDialog>([](PlateImportDialog& dialog) {
    PasteExample(dialog);
    dialog.reject();
  });
  window->ImportPlateButton->click();
  ASSERT_TRUE(form->close());
  EXPECT_EQ(testing::FileBytes(SettingsFile()), testing::FileBytes(without));
}

}  // namespace
}  // namespace ui
