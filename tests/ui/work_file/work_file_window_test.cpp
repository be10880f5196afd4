// The record of a run through the real windows: a run saved with Ctrl+S opens again (Ctrl+O, in
// another window) to the same results; the title names the file and marks a change; closing
// with unsaved changes asks 保存 / 不保存 / 取消 before the window's own question, and only then;
// the recovery copy of a run that did not close is offered at the next start; the report and the
// picture are written; the window's CSV is the command line's for the same run; a table copies
// its selection with its heading.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "assay/output/csv_records.h"
#include "catalogue/models.h"
#include "core/recording_message_boxes.h"
#include "ui/main/main_form.h"
#include "ui/results/assay_window.h"
#include "ui/test_files.h"
#include "workbench/plate/example_plate.h"

namespace ui {
namespace {

using testing::FileBytes;

const char* const kCurve =
    "1000\t2.9286\r\n1000\t2.8930\r\n500\t2.6713\r\n500\t2.4719\r\n250\t2.1539\r\n250\t2.1023\r\n"
    "125\t1.3980\r\n125\t1.4449\r\n62.5\t0.7532\r\n62.5\t0.8093\r\n31.25\t0.4008\r\n"
    "31.25\t0.4195\r\n15.625\t0.2118\r\n15.625\t0.2005\r\n7.8125\t0.1119\r\n7.8125\t0.1096\r\n";
const char* const kSamples =
    "Sample\tOD\tDilution\r\nS1\t0.62\t1\r\nS1\t0.66\t1\r\nS2\t1.35\t10\r\nS3\t2.2\t2\r\n"
    "S4\t3.5\t1\r\nS5\tOVRFLW\t1\r\n";

// A main window with its own settings file, its messages recorded.
struct Window {
  explicit Window(const QString& folder)
      : form(core::PreferencesLocation{folder + QStringLiteral("/Preference.ini"),
                                       folder + QStringLiteral("/Preference.ini")}) {
    form.SetMessageBoxes(&boxes);
    form.show();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  AssayWindow& Results() {
    if (form.AssayResults() == nullptr || !form.AssayResults()->isVisible())
      QTest::keyClick(&form, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    return *form.AssayResults();
  }

  // The 4PL through the table, the samples pasted, the unit typed.
  void Fit(const QString& unit) {
    QApplication::clipboard()->setText(QString::fromUtf8(kCurve));
    form.Button10->click();
    form.ComboBox1->setCurrentIndex(5);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    AssayWindow& results = Results();
    QApplication::clipboard()->setText(QString::fromUtf8(kSamples));
    results.PasteButton->click();
    results.UnitEdit->setText(unit);
    emit results.UnitEdit->editingFinished();
  }

  // Every text the results window's tables show.
  QStringList Shown() {
    AssayWindow& results = Results();
    QStringList texts;
    for (const ShownTableWidget* table :
         {results.ParameterTable, results.StandardsTable, results.SampleResults}) {
      for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c)
          texts << (table->item(r, c) ? table->item(r, c)->text() : QString());
      }
    }
    return texts;
  }

  core::testing::RecordingMessageBoxes boxes;
  TMainForm form;
};

class WorkFileWindowTest : public ::testing::Test {
 protected:
  ~WorkFileWindowTest() override { catalogue::ModelsStateInstance() = {}; }
  QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
  QTemporaryDir dir;
};

TEST_F(WorkFileWindowTest, ARunSavedWithCtrlSOpensAgainWithCtrlOToTheSameResults) {
  const QString file = Path("样品板 7.kcalc");
  QStringList shown;
  {
    Window first(dir.path());
    first.Fit(QStringLiteral("pg/mL"));
    shown = first.Shown();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(first.Results().SampleResults->horizontalHeaderItem(6)->text().contains(
        QStringLiteral("(pg/mL)")));
    first.form.FileCommands().AskSavePath = [&](const QString&, const QString&, const QString&) {
      return file;
    };
    QApplication::setActiveWindow(&first.form);
    QTest::keyClick(&first.form, Qt::Key_S, Qt::ControlModifier);  // in the main window
    ASSERT_TRUE(QFileInfo::exists(file));
    EXPECT_EQ(first.Results().windowTitle(), QStringLiteral("样品板 7.kcalc - 检测结果"));
    first.Results().UnitEdit->setText(QStringLiteral("ng/mL"));
    emit first.Results().UnitEdit->editingFinished();
    EXPECT_EQ(first.Results().windowTitle(), QStringLiteral("样品板 7.kcalc* - 检测结果"));
    first.Results().UnitEdit->setText(QStringLiteral("pg/mL"));
    emit first.Results().UnitEdit->editingFinished();
    EXPECT_EQ(first.Results().windowTitle(), QStringLiteral("样品板 7.kcalc - 检测结果"));
    first.form.FileCommands().Document().KeepRecoveryCopies(nullptr);
    first.form.close();
  }
  catalogue::ModelsStateInstance() = {};

  QTemporaryDir other;
  Window second(other.path());
  second.form.FileCommands().AskOpenPath = [&] { return file; };
  AssayWindow& results = second.Results();
  QApplication::setActiveWindow(&results);
  QTest::keyClick(&results, Qt::Key_O, Qt::ControlModifier);  // in the results window
  EXPECT_TRUE(second.boxes.shown.empty()) << second.boxes.shown.front().text.toStdString();
  EXPECT_EQ(second.Shown(), shown);
  EXPECT_EQ(results.UnitEdit->text(), QStringLiteral("pg/mL"));
  EXPECT_EQ(second.form.State().ViewMode, core::View::Curve);
  EXPECT_EQ(second.form.ComboBox1->currentIndex(), 5);
  EXPECT_EQ(results.windowTitle(), QStringLiteral("样品板 7.kcalc - 检测结果"));
  EXPECT_EQ(second.form.Controller().RecentFiles(), QStringList{file});
}

TEST_F(WorkFileWindowTest, AnImportedPlateComesBackWithItsWorkFile) {
  const QString file = Path("plate.kcalc");
  const workbench::testing::ExamplePlate example;
  {
    Window first(dir.path());
    ASSERT_TRUE(first.form.Controller().ImportPlate(example.Read(), false));
    ASSERT_TRUE(first.form.FileCommands().SaveAs(file));
  }
  QTemporaryDir other;
  Window second(other.path());
  ASSERT_TRUE(second.form.FileCommands().OpenFile(file));
  EXPECT_EQ(second.form.Table().Cell(core::DataTable::kXColumn, 1),
            example.Read().Standards->Cell(core::DataTable::kXColumn, 1));
  bool seen = false;
  testing::WhenModal<PlateImportDialog>([&](PlateImportDialog& dialog) {
    seen = true;
    EXPECT_EQ(dialog.Sheet().Responses().Texts, example.plate.Responses().Texts);
    EXPECT_EQ(dialog.Sheet().Layout().Labels, example.plate.Layout().Labels);
    EXPECT_FALSE(dialog.BlankBackgroundBox->isChecked());
    EXPECT_TRUE(dialog.Import().Readable());
    dialog.reject();
  });
  second.Results().ImportPlateClicked();
  EXPECT_TRUE(seen);
}

TEST_F(WorkFileWindowTest, TheMenuBarIsTheResultsWindowsAndTheMainWindowKeepsItsLayout) {
  Window window(dir.path());
  AssayWindow& results = window.Results();
  QStringList entries;
  for (QAction* action : results.MenuBar->actions()[0]->menu()->actions()) {
    if (!action->isSeparator())
      entries << action->text() + (action->shortcut().isEmpty()
                                       ? QString()
                                       : u' ' + action->shortcut().toString());
  }
  EXPECT_EQ(results.MenuBar->actions()[0]->text(), QStringLiteral("文件(&F)"));
  EXPECT_EQ(
      entries,
      (QStringList{QStringLiteral("打开(&O)... Ctrl+O"), QStringLiteral("保存(&S) Ctrl+S"),
                   QStringLiteral("另存为(&A)..."), QStringLiteral("最近打开的文件"),
                   QStringLiteral("导出PDF报告(&E)..."), QStringLiteral("打印(&P)... Ctrl+P")}));
  for (const QMenuBar* bar : window.form.findChildren<QMenuBar*>())
    EXPECT_NE(bar->window(), &window.form);
  EXPECT_EQ(window.form.size(), QSize(627, 425));
}

TEST_F(WorkFileWindowTest, ClosingAsksToSaveChangesOfAWorkFileBeforeTheQuitQuestion) {
  Window window(dir.path());
  window.Fit(QString());
  // No work file: the window's own question alone.
  window.boxes.answer = core::MessageAnswer::No;
  EXPECT_FALSE(window.form.close());
  ASSERT_EQ(window.boxes.shown.size(), 1u);
  EXPECT_EQ(window.boxes.shown[0].caption, QStringLiteral("退出"));

  ASSERT_TRUE(window.form.FileCommands().SaveAs(Path("run.kcalc")));
  window.boxes.shown.clear();
  EXPECT_FALSE(window.form.close());  // saved: the quit question only, answered No
  ASSERT_EQ(window.boxes.shown.size(), 1u);

  window.Results().UnitEdit->setText(QStringLiteral("IU/mL"));
  emit window.Results().UnitEdit->editingFinished();
  const QByteArray saved = FileBytes(Path("run.kcalc"));
  window.boxes.shown.clear();
  window.boxes.choice = core::MessageAnswer::Cancel;
  EXPECT_FALSE(window.form.close());
  ASSERT_EQ(window.boxes.shown.size(), 1u);  // cancelled: no quit question after it
  EXPECT_EQ(window.boxes.shown[0].buttons, core::MessageButtons::SaveDiscardCancel);
  EXPECT_TRUE(window.boxes.shown[0].text.contains(QStringLiteral("run.kcalc")));

  window.boxes.shown.clear();
  window.boxes.choice = core::MessageAnswer::Discard;
  EXPECT_FALSE(window.form.close());
  ASSERT_EQ(window.boxes.shown.size(), 2u);
  EXPECT_EQ(window.boxes.shown[1].caption, QStringLiteral("退出"));
  EXPECT_EQ(FileBytes(Path("run.kcalc")), saved);

  window.boxes.shown.clear();
  window.boxes.choice = core::MessageAnswer::Save;
  window.boxes.answer = core::MessageAnswer::Yes;
  EXPECT_TRUE(window.form.close());
  EXPECT_NE(FileBytes(Path("run.kcalc")), saved);
  EXPECT_TRUE(FileBytes(Path("run.kcalc")).contains("\"unit\": \"IU/mL\""));
}

TEST_F(WorkFileWindowTest, TheWorkOfARunThatDidNotCloseIsOfferedAtTheNextStart) {
  const QString folder = Path("recovery");
  QStringList shown;
  QString crashed;
  {
    Window first(dir.path());
    first.form.KeepRecoveryCopies(folder);
    first.Fit(QStringLiteral("ng/mL"));
    shown = first.Shown();
    const QStringList copies = QDir(folder).entryList({QStringLiteral("*.kcalc")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // The run "crashes": its copy stays where no running program holds it.
    crashed = QDir(folder).filePath(QStringLiteral("recovery-999999999.kcalc"));
    ASSERT_TRUE(QFile::rename(QDir(folder).filePath(copies[0]), crashed));
    first.form.FileCommands().Document().KeepRecoveryCopies(nullptr);
  }
  catalogue::ModelsStateInstance() = {};
  QTemporaryDir other;
  Window next(other.path());
  next.form.KeepRecoveryCopies(folder);
  ASSERT_FALSE(next.boxes.shown.empty());
  EXPECT_EQ(next.boxes.shown[0].caption, QStringLiteral("恢复"));
  EXPECT_EQ(next.Shown(), shown);
  EXPECT_FALSE(QFileInfo::exists(crashed));
  // The clean close removes this run's copy too.
  next.boxes.answer = core::MessageAnswer::Yes;
  EXPECT_TRUE(next.form.close());
  EXPECT_TRUE(QDir(folder).entryList({QStringLiteral("*.kcalc")}, QDir::Files).isEmpty());
}

TEST_F(WorkFileWindowTest, TheWindowsCsvIsTheCommandLinesForTheSameRun) {
  Window window(dir.path());
  window.Fit(QStringLiteral("pg/mL"));
  const QString csv = Path("window.csv");
  ASSERT_TRUE(window.Results().SaveCsv(csv));

  QFile table(Path("curve.tsv"));
  ASSERT_TRUE(table.open(QIODevice::WriteOnly));
  table.write(kCurve);
  table.close();
  QFile samples(Path("samples.tsv"));
  ASSERT_TRUE(samples.open(QIODevice::WriteOnly));
  samples.write(kSamples);
  samples.close();
  QProcess cli;
  cli.start(QStringLiteral(KC_CLI_PROGRAM),
            {"--curve", "4pl", "--unit", "pg/mL", "--samples", Path("samples.tsv"), "--csv",
             Path("cli.csv"), Path("curve.tsv")});
  ASSERT_TRUE(cli.waitForFinished(60000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  EXPECT_EQ(FileBytes(csv), FileBytes(Path("cli.csv")));

  // The copy holds the same cells, tab-separated.
  window.Results().CopyButton->click();
  const std::vector<assay::CsvRecord> records =
      assay::ReadCsvRecords(QString::fromUtf8(FileBytes(csv)));
  const QStringList copied = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  ASSERT_EQ(static_cast<std::size_t>(copied.size()), records.size() + 1);
  for (std::size_t i = 0; i < records.size(); ++i)
    EXPECT_EQ(copied[static_cast<qsizetype>(i)].split(u'\t'), records[i].Fields) << i;
}

TEST_F(WorkFileWindowTest, TheReportIsExportedAndPrinted) {
  Window window(dir.path());
  WorkFileCommands& commands = window.form.FileCommands();
  window.boxes.shown.clear();
  EXPECT_FALSE(commands.ExportPdf(Path("none.pdf")));  // no fit yet: said so
  ASSERT_EQ(window.boxes.shown.size(), 1u);
  window.Fit(QStringLiteral("pg/mL"));
  commands.AskSavePath = [&](const QString&, const QString&, const QString&) {
    return Path("报告");  // the suffix is added
  };
  commands.ExportPdfAction->trigger();
  EXPECT_TRUE(FileBytes(Path("报告.pdf")).startsWith("%PDF-"));

  commands.AskPrinter = [&](QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Path("printed.pdf"));
    return true;
  };
  commands.PrintAction->trigger();
  EXPECT_TRUE(FileBytes(Path("printed.pdf")).startsWith("%PDF-"));
  EXPECT_EQ(window.boxes.shown.size(), 1u);
}

TEST_F(WorkFileWindowTest, ThePictureCopiesAndSavesAtAnySizeAsPngSvgOrPdf) {
  Window window(dir.path());
  window.Fit(QStringLiteral("pg/mL"));
  AssayWindow& results = window.Results();
  PictureCommands& pictures = *results.Pictures;
  QApplication::setActiveWindow(&results);
  results.Plot->setFocus();
  QTest::keyClick(results.Plot, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->image().size(), results.Plot->size());

  pictures.AskSize = [](QSize) { return QSize(1200, 800); };
  pictures.AskSavePath = [&] { return Path("curve.png"); };
  pictures.SaveSizedAction->trigger();
  EXPECT_EQ(QImage(Path("curve.png")).size(), QSize(1200, 800));
  EXPECT_TRUE(pictures.Save(Path("curve.svg"), QSize(600, 400)));
  const QByteArray svg = FileBytes(Path("curve.svg"));
  EXPECT_TRUE(svg.contains("<svg")) << svg.left(200).constData();
  EXPECT_TRUE(svg.contains("width=\"600\""));
  EXPECT_TRUE(pictures.Save(Path("curve.pdf"), QSize(600, 400)));
  EXPECT_TRUE(FileBytes(Path("curve.pdf")).startsWith("%PDF-"));
  window.boxes.shown.clear();
  EXPECT_FALSE(pictures.Save(Path("curve.bmp"), QSize(600, 400)));
  EXPECT_FALSE(pictures.Save(Path("curve.png") + QStringLiteral("/x.png"), QSize(600, 400)));
  EXPECT_EQ(window.boxes.shown.size(), 2u);
}

TEST_F(WorkFileWindowTest, TheStandardsTableCopiesItsSelectionWithItsHeading) {
  Window window(dir.path());
  window.Fit(QStringLiteral("pg/mL"));
  ShownTableWidget& standards = *window.Results().StandardsTable;
  standards.setFocus();
  standards.selectionModel()->select(standards.model()->index(1, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
  QTest::keyClick(&standards, Qt::Key_C, Qt::ControlModifier);
  const QStringList lines = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
  ASSERT_EQ(lines.size(), 3);  // the heading, the row, the end
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("标称浓度 (pg/mL)\t反应值\t")));
  EXPECT_EQ(lines[1].split(u'\t')[0], standards.item(1, 0)->text());
  EXPECT_EQ(lines[1].split(u'\t').size(), standards.columnCount());
  standards.clearSelection();
  standards.CopySelection();  // nothing selected: the whole table
  EXPECT_EQ(QApplication::clipboard()->text().split(QStringLiteral("\r\n")).size(),
            standards.rowCount() + 2);
}

}  // namespace
}  // namespace ui
