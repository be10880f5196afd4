// A reader's own export into the plate dialog through the real widgets: the button's file
// dialog, the blocks listed to choose the measurement and the reference wavelength, a file
// dropped on the dialog bringing its layout and standards (asked first over a marked layout),
// OK filling the main window's table, and a file without a grid refused with its reason.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "catalogue/models.h"
#include "core/recording_message_boxes.h"
#include "core/table/data_preparation.h"
#include "ui/main/main_form.h"
#include "ui/plate/plate_import_dialog.h"
#include "ui/plate/reader_blocks_dialog.h"
#include "ui/results/assay_window.h"
#include "ui/test_files.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

const QString kFiles = QStringLiteral(KC_TEST_DATA_DIR "/reader-files/");

QString Response(const PlateImportDialog& dialog, const char* well) {
  const plate::PlateCells& cells = dialog.Sheet().Responses();
  return cells.Texts[static_cast<std::size_t>(
      plate::WellIndex(cells.Format, *plate::ParseWellName(QString::fromLatin1(well))))];
}

QString Label(const PlateImportDialog& dialog, const char* well) {
  const plate::PlateLayout& layout = dialog.Sheet().Layout();
  return layout.Labels[static_cast<std::size_t>(
      plate::WellIndex(layout.Format, *plate::ParseWellName(QString::fromLatin1(well))))];
}

// The file dropped on the dialog as a file manager drops it.
void Drop(PlateImportDialog& dialog, const QString& path) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(path)});
  const QPoint at = dialog.rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&dialog, &enter);
  ASSERT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&dialog, &drop);
}

// The blocks dialog, once it opens: `choose` sets it, then OK.
void WhenBlocksListed(std::function<void(ReaderBlocksDialog&)> choose) {
  testing::WhenModal<ReaderBlocksDialog>([choose](ReaderBlocksDialog& blocks) {
    choose(blocks);
    blocks.Buttons->button(QDialogButtonBox::Ok)->click();
  });
}

class ReaderFileImportTest : public ::testing::Test {
 protected:
  ReaderFileImportTest() {
    form = std::make_unique<TMainForm>(core::PreferencesLocation{SettingsFile(), SettingsFile()});
    form->SetMessageBoxes(&boxes);
    form->show();
    form->MenuAssayResults->trigger();
    window = form->AssayResults();
  }
  ~ReaderFileImportTest() override { catalogue::ModelsStateInstance() = {}; }

  QString SettingsFile() const { return dir.filePath(QStringLiteral("Preference.ini")); }

  void InDialog(const std::function<void(PlateImportDialog&)>& action) {
    testing::WhenModal<PlateImportDialog>([action](PlateImportDialog& dialog) {
      dialog.resize(1400, 1000);
      QCoreApplication::processEvents();
      action(dialog);
      if (dialog.isVisible()) dialog.reject();
    });
    window->ImportPlateButton->click();
  }

  QTemporaryDir dir;
  core::testing::RecordingMessageBoxes boxes;
  std::unique_ptr<TMainForm> form;
  AssayWindow* window = nullptr;
};

TEST_F(ReaderFileImportTest, AReadingLessItsReferenceWavelengthFromTheOpenedFile) {
  InDialog([](PlateImportDialog& dialog) {
    EXPECT_EQ(dialog.OpenReaderFileButton->text(), u"打开读板仪文件(&R)...");
    testing::WhenModal<QFileDialog>([](QFileDialog& files) {
      files.selectFile(kFiles + QStringLiteral("multi-plate_example01.xlsx"));
      WhenBlocksListed([](ReaderBlocksDialog& blocks) {
        ASSERT_EQ(blocks.BlocksTable->rowCount(), 10);
        EXPECT_EQ(blocks.BlocksTable->item(1, 1)->text(), u"Plate 1");
        EXPECT_EQ(blocks.BlocksTable->item(1, 3)->text(), u"280 nm");
        EXPECT_EQ(blocks.BlocksTable->item(1, 4)->text(), u"32 孔 (8 × 12)");
        EXPECT_EQ(blocks.MeasurementBox->currentIndex(), 0);
        EXPECT_EQ(blocks.ReferenceBox->currentText(), u"不扣除");
        EXPECT_FALSE(blocks.LayoutLine->isVisible());
        // A block is not its own reference.
        blocks.ReferenceBox->setCurrentIndex(1);
        EXPECT_FALSE(blocks.Buttons->button(QDialogButtonBox::Ok)->isEnabled());
        blocks.ReferenceBox->setCurrentIndex(2);
        EXPECT_EQ(blocks.ReferenceBox->currentText(), u"2  Plate 1 (280 nm)");
      });
      static_cast<QDialog&>(files).accept();
    });
    dialog.OpenReaderFileButton->click();
    // 214 nm less 280 nm, as a person subtracts the workbook's numbers.
    EXPECT_EQ(Response(dialog, "A2"), u"0.5");
    EXPECT_EQ(Response(dialog, "A3"), u"-7.9");
    EXPECT_EQ(Response(dialog, "H6"), u"6.8");
    EXPECT_EQ(Response(dialog, "A1"), QString());
    EXPECT_TRUE(dialog.StatusLine->text().endsWith(
        QStringLiteral("块 1 “Plate 1” (214 nm) 减去块 2 “Plate 1” (280 nm)")))
        << dialog.StatusLine->text().toStdString();
  });
}

TEST_F(ReaderFileImportTest, ADroppedFileBringsItsLayoutAndStandardsIntoTheMainWindow) {
  InDialog([](PlateImportDialog& dialog) {
    WhenBlocksListed([](ReaderBlocksDialog& blocks) {
      EXPECT_EQ(blocks.BlocksTable->item(2, 5)->text(), u"计算值");
      EXPECT_TRUE(
          blocks.LayoutLine->text().startsWith(QStringLiteral("文件中带有布局 (7 个标准品水平")));
    });
    Drop(dialog, kFiles + QStringLiteral("endpoint_stdcurve_singleplate.txt"));
    EXPECT_EQ(Response(dialog, "A1"), u"3.337");
    EXPECT_EQ(Label(dialog, "A1"), u"S1");
    EXPECT_EQ(Label(dialog, "H2"), u"B");
    EXPECT_EQ(Label(dialog, "B4"), u"SPL1:2");
    EXPECT_EQ(dialog.StandardsTable->model()->index(0, 1).data().toString(), u"2000");
    EXPECT_EQ(dialog.StandardsTable->model()->index(6, 1).data().toString(), u"2.7435");
    const int row = dialog.DilutionsTable->Model().Sheet().RowOf(QStringLiteral("SPL1:2"));
    EXPECT_EQ(dialog.DilutionsTable->model()->index(row, 1).data().toString(), u"2");
    ASSERT_TRUE(dialog.Buttons->button(QDialogButtonBox::Ok)->isEnabled())
        << dialog.ProblemLine->text().toStdString();
    dialog.Buttons->button(QDialogButtonBox::Ok)->click();
  });
  // Seven levels in triplicate, the blanks' mean as the background.
  EXPECT_EQ(core::LastUsedRow(form->Table()), 21);
  EXPECT_EQ(form->Table().Cell(1, 1), u"2000");  // S1 in A1
  EXPECT_TRUE(form->CheckBox3->isChecked());
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(ReaderFileImportTest, AMarkedLayoutStaysWhenTheUserSaysSo) {
  InDialog([this](PlateImportDialog& dialog) {
    dialog.PasteLayout(QStringLiteral("A1\tS1\nA2\tS2\n"));
    boxes.answer = core::MessageAnswer::No;
    WhenBlocksListed([](ReaderBlocksDialog&) {});
    EXPECT_TRUE(
        dialog.OpenReaderFile(kFiles + QStringLiteral("endpoint_stdcurve_singleplate.txt")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, u"文件中带有布局. 是否用它替换已标记的布局?");
    EXPECT_EQ(Label(dialog, "A2"), u"S2");
    EXPECT_EQ(Label(dialog, "H1"), QString());
    EXPECT_EQ(Response(dialog, "A1"), u"3.337");
  });
}

TEST_F(ReaderFileImportTest, AFileWithoutAGridIsRefusedWithWhatItHolds) {
  InDialog([this](PlateImportDialog& dialog) {
    dialog.PasteResponses(QStringLiteral("A1\t0.5\n"));
    EXPECT_FALSE(dialog.OpenReaderFile(kFiles + QStringLiteral("NOTICE")));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, core::MessageIcon::Error);
    EXPECT_TRUE(boxes.shown[0].text.contains(
        QStringLiteral("文件中没有板数据网格 (逗号分隔的文本 (UTF-8), 25 行")))
        << boxes.shown[0].text.toStdString();
    EXPECT_EQ(Response(dialog, "A1"), u"0.5");
  });
}

}  // namespace
}  // namespace ui
