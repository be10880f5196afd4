// Real exports of several makers' reader software (tests/data/reader-files, see its NOTICE):
// every measured grid that an independent converter read from each of them (expected.json) is
// found among the blocks, with every well equal, at its wavelength and with the plate the file
// names; the file's layout where it has one.
#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "plate/reader/reader_file.h"

namespace plate {
namespace {

const QString kFolder = QStringLiteral(KC_TEST_DATA_DIR "/reader-files/");

QJsonObject Expected() {
  QFile file(kFolder + QStringLiteral("expected.json"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  return QJsonDocument::fromJson(file.readAll()).object();
}

// A block's wells as the converter lists them: each filled well's number, or its text.
QJsonObject WellsOf(const ReaderBlock& block) {
  QJsonObject wells;
  for (int r = 0; r < block.Rows; ++r) {
    for (int c = 0; c < block.Columns; ++c) {
      const ReaderCell& cell = block.At({r, c});
      if (cell.Text.isEmpty()) continue;
      wells[WellName({r, c})] = cell.Value ? QJsonValue(*cell.Value) : QJsonValue(cell.Text);
    }
  }
  return wells;
}

std::optional<double> WavelengthOf(const QJsonObject& expected) {
  const QJsonValue value = expected[QStringLiteral("wavelength")];
  return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

QString Describe(const ReaderFile& file) {
  QString text;
  for (const ReaderBlock& block : file.Blocks) {
    text += QStringLiteral("  [%1] plate %2, %3 nm, %4 x %5, %6 wells\n")
                .arg(block.Title, block.Plate.value_or(QStringLiteral("-")))
                .arg(block.Wavelength.value_or(0))
                .arg(block.Rows)
                .arg(block.Columns)
                .arg(block.FilledWells());
  }
  return text;
}

// The plate each file names for its grids, in the order expected.json lists them (the
// converter names some after the file instead).
const std::map<QString, QStringList> kPlates = {
    {QStringLiteral("16-03-03 16-54-03 472 ABS 384 QC.csv"), {QStringLiteral("472-0016")}},
    {QStringLiteral("240411_172731_BNCH2345883_abs450_96well_non_numeric_values.txt"),
     {QStringLiteral("Plate 1")}},
    {QStringLiteral("MD_SMP_absorbance_endpoint_example01.txt"),
     {QStringLiteral("Plate01"), QStringLiteral("Plate02")}},
    {QStringLiteral("PE_Envision_absorbance_A450_example.csv"),
     {QStringLiteral("1"), QStringLiteral("2")}},
    {QStringLiteral("SLA01P01_OD.xlsx"), {QStringLiteral("96WEL008")}},
    {QStringLiteral("abs_endpoint_plates.txt"), {QStringLiteral("Plate1")}},
    {QStringLiteral("endpoint_stdcurve_singleplate.txt"), {QStringLiteral("Plate 1")}},
    {QStringLiteral("multi-plate_example01.xlsx"),
     {QStringLiteral("Plate 1"), QStringLiteral("Plate 1"), QStringLiteral("Plate 2"),
      QStringLiteral("Plate 2"), QStringLiteral("Plate 3"), QStringLiteral("Plate 3"),
      QStringLiteral("Plate 4"), QStringLiteral("Plate 4"), QStringLiteral("Plate 5"),
      QStringLiteral("Plate 5")}},
};

TEST(ReaderFilesTest, EveryMeasuredGridOfEveryFileIsReadWithEveryWell) {
  const QJsonObject expected = Expected();
  ASSERT_EQ(expected.size(), static_cast<qsizetype>(kPlates.size()));
  for (auto entry = expected.begin(); entry != expected.end(); ++entry) {
    SCOPED_TRACE(entry.key().toStdString());
    const ReaderFile file = ReadReaderFileAt(kFolder + entry.key());
    ASSERT_TRUE(file.Ok()) << static_cast<int>(file.Problem);
    const QJsonArray grids = entry.value().toArray();
    const QStringList& plates = kPlates.at(entry.key());
    ASSERT_EQ(grids.size(), plates.size());
    for (qsizetype g = 0; g < grids.size(); ++g) {
      const QJsonObject grid = grids[g].toObject();
      const QJsonObject wells = grid[QStringLiteral("wells")].toObject();
      const auto found =
          std::find_if(file.Blocks.begin(), file.Blocks.end(), [&](const ReaderBlock& b) {
            return b.Wavelength == WavelengthOf(grid) && b.Plate == plates[g] &&
                   WellsOf(b) == wells;
          });
      EXPECT_NE(found, file.Blocks.end())
          << "grid " << g << " of plate " << plates[g].toStdString() << " at "
          << WavelengthOf(grid).value_or(0) << " nm is not among\n"
          << Describe(file).toStdString();
    }
  }
}

TEST(ReaderFilesTest, TheLayoutSectionGivesTheLayoutStandardsAndDilutions) {
  const ReaderFile file = ReadReaderFileAt(kFolder + "endpoint_stdcurve_singleplate.txt");
  ASSERT_TRUE(file.Layout);
  const PlateLayout& layout = file.Layout->Layout;
  const auto label = [&](const char* well) {
    return layout.Labels[static_cast<std::size_t>(
        WellIndex(layout.Format, *ParseWellName(QString::fromLatin1(well))))];
  };
  // The file's well IDs: STD1 ... STD7 down columns 1-3, BLK in H1-H3, SPLn:d elsewhere.
  EXPECT_EQ(label("A1"), u"S1");
  EXPECT_EQ(label("G3"), u"S7");
  EXPECT_EQ(label("H2"), u"B");
  EXPECT_EQ(label("D12"), u"SPL3:4");
  EXPECT_EQ(label("E4"), u"SPL4:1");
  const std::map<int, double> standards = {{1, 2000},   {2, 666.67}, {3, 222.22}, {4, 74.074},
                                           {5, 24.691}, {6, 8.2305}, {7, 2.7435}};
  EXPECT_EQ(file.Layout->Standards, standards);
  // The file's dilutions 1, 0.5, 0.25, 0.125 are the fractions of the neat sample.
  EXPECT_EQ(file.Layout->Dilutions.size(), 24u);
  EXPECT_EQ(file.Layout->Dilutions.at(QStringLiteral("SPL2:1")), 1);
  EXPECT_EQ(file.Layout->Dilutions.at(QStringLiteral("SPL2:4")), 8);
}

}  // namespace
}  // namespace plate
