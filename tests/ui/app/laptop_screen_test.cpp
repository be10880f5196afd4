// The windows on the commonest laptop screen, 1366 x 768 (the windows' tests run on one): each
// window and dialog opens whole with its buttons in view, the results window with the README's
// 35 samples shows at least twelve of their rows, its splitters have handles to grab, and where
// the user leaves a window is where it opens next time on a screen of that size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "catalogue/models.h"
#include "ui/app/help_window.h"
#include "ui/main/main_form_fixture.h"
#include "ui/results/assay_window.h"
#include "ui/test_files.h"
#include "ui/when_modal.h"
#include "workbench/plate/example_plate.h"

namespace ui {
namespace {

const QSize kLaptop(1366, 768);

// Within the screen, and no taller than its usable part less a title bar.
void ExpectFitsTheScreen(const QWidget& window) {
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.objectName().toStdString();
  EXPECT_LE(window.height(), 720 - 28) << window.objectName().toStdString();
}

// Every button shown lies whole within the window's client area.
void ExpectButtonsInView(const QWidget& window) {
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    if (!button->isVisibleTo(&window)) continue;
    const QRect where(button->mapTo(&window, QPoint(0, 0)), button->size());
    EXPECT_TRUE(window.rect().contains(where)) << button->text().toStdString();
  }
}

class LaptopScreenTest : public testing::MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), kLaptop);
  }
  void TearDown() override { catalogue::ModelsStateInstance() = {}; }

  // The README's plate imported and fitted with the 4PL: 35 samples and 3 QCs.
  AssayWindow& ResultsOfThePlate() {
    form->ComboBox1->setCurrentIndex(testing::kFourParameterItem);
    form->MenuAssayResults->trigger();
    AssayWindow& window = *form->AssayResults();
    EXPECT_TRUE(form->Controller().ImportPlate(workbench::testing::ExamplePlate().Read(), true));
    window.RegressClicked();
    EXPECT_EQ(window.SampleResults->rowCount(), 35);
    EXPECT_TRUE(window.QcPart->isVisible());
    QCoreApplication::processEvents();
    return window;
  }
};

TEST_F(LaptopScreenTest, TheResultsWindowOpensWholeWithTwelveSampleRowsInView) {
  ExpectFitsTheScreen(*form);
  AssayWindow& window = ResultsOfThePlate();
  ExpectFitsTheScreen(window);
  ExpectButtonsInView(window);
  const ShownTableWidget& results = *window.SampleResults;
  const int rowHeight = results.verticalHeader()->defaultSectionSize();
  EXPECT_GE(results.viewport()->height(), AssayWindow::kSampleRowsShown * rowHeight);
  EXPECT_GE(results.rowAt(AssayWindow::kSampleRowsShown * rowHeight - 1),
            AssayWindow::kSampleRowsShown - 1);
  EXPECT_GT(window.Plot->height(), 100);  // the curve keeps what is left, but something
  for (const QSplitter* splitter : window.Splitters()) EXPECT_GE(splitter->handleWidth(), 5);
}

TEST_F(LaptopScreenTest, ThePlateDialogOpensWithItsButtonsInViewAndItsPlatesScrolling) {
  form->MenuAssayResults->trigger();
  bool opened = false;
  testing::WhenModal<PlateImportDialog>([&opened](PlateImportDialog& dialog) {
    opened = true;
    dialog.PasteResponses(workbench::testing::ExampleFile("day1/plate01.csv"));
    dialog.PasteLayout(workbench::testing::ExampleFile("layout.txt"));
    ExpectFitsTheScreen(dialog);
    ExpectButtonsInView(dialog);
    QWidget* ok = dialog.Buttons->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(dialog.rect().contains(QRect(ok->mapTo(&dialog, QPoint(0, 0)), ok->size())));
    // Both plates and the tools are taller than the screen: they scroll, the buttons stay.
    EXPECT_GT(dialog.BodyArea->verticalScrollBar()->maximum(), 0);
    dialog.reject();
  });
  form->AssayResults()->ImportPlateButton->click();
  EXPECT_TRUE(opened);
}

TEST_F(LaptopScreenTest, TheHelpWindowOpensWithinTheScreen) {
  HelpWindow help(form.get());
  ASSERT_TRUE(help.ShowPage(QStringLiteral(KC_HELP_DIR "/Ostra_Readme.htm")));
  ExpectFitsTheScreen(help);
}

// A window left at another size with its splitters moved opens so next time on a screen of this
// size; the settings file says where, under the screen's size.
TEST_F(LaptopScreenTest, WhereTheUserLeftTheResultsWindowIsWhereItOpensNextTime) {
  form->MenuAssayResults->trigger();
  AssayWindow* window = form->AssayResults();
  window->resize(1330, 650);
  QSplitter* parts = window->Splitters().front();
  QSplitterHandle* handle = parts->handle(1);
  QTest::mousePress(handle, Qt::LeftButton, {}, handle->rect().center());
  QTest::mouseMove(handle, handle->rect().center() + QPoint(0, 40));
  QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->rect().center() + QPoint(0, 40));
  const QList<int> moved = parts->sizes();
  ASSERT_TRUE(form->close());
  const QByteArray settings = testing::FileBytes(SettingsFile());
  EXPECT_TRUE(settings.contains("ResultsWindow.1366x768=1330,650;")) << settings.toStdString();

  form = std::make_unique<TMainForm>(core::PreferencesLocation{SettingsFile(), SettingsFile()});
  form->SetMessageBoxes(&boxes);
  form->show();
  form->MenuAssayResults->trigger();
  window = form->AssayResults();
  EXPECT_EQ(window->size(), QSize(1330, 650));
  EXPECT_EQ(window->Splitters().front()->sizes(), moved);
}

}  // namespace
}  // namespace ui
