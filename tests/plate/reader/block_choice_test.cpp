// Choosing the block of a plate run and subtracting its reference: by number or title, the
// default skipping computed blocks, a well's difference as exact as its two texts, non-numbers
// passed on; the chosen block as a grid that today's plate reader reads back; the blocks' JSON
// with every number in its shortest exact form; the labels a reader's well IDs become.
#include "plate/reader/block_choice.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "plate/read/plate_grid.h"
#include "plate/reader/layout_section.h"
#include "plate/reader/reader_json.h"

namespace plate {
namespace {

ReaderBlock Block(const QString& title, const QStringList& texts, int columns = 3) {
  ReaderBlock block;
  block.Title = title;
  block.Columns = columns;
  block.Rows = static_cast<int>(texts.size()) / columns;
  for (const QString& text : texts) block.Cells.push_back({text, ReaderNumber(text, {})});
  return block;
}

ReaderFile File(std::vector<ReaderBlock> blocks) {
  ReaderFile file;
  file.Blocks = std::move(blocks);
  return file;
}

TEST(BlockChoiceTest, ABlockByItsNumberOrItsTitle) {
  ReaderBlock computed = Block(QStringLiteral("[Concentration]"), {"1", "2", "3"});
  computed.Derived = true;
  const ReaderFile file =
      File({computed, Block(QStringLiteral("450"), {"1", "2", "3"}),
            Block(QStringLiteral("630"), {"1", "2", "3"}), Block(QStringLiteral("630"), {"4"}, 1)});
  EXPECT_EQ(DefaultBlock(file), 1u);
  const struct {
    const char* which;
    std::optional<std::size_t> block;
    const char* error;
  } cases[] = {
      {"2", 1, ""},
      {" 4 ", 3, ""},
      {"450", 1, ""},  // more than the blocks: a title
      {"[Concentration]", 0, ""},
      {"630", std::nullopt, "\"630\" is the title of blocks 3, 4: choose one by its number"},
      {"5", std::nullopt, "no block 5: the file has 4"},
      {"Read 1", std::nullopt,
       "no block is titled \"Read 1\"; the titles are \"[Concentration]\", \"450\", \"630\", "
       "\"630\""},
  };
  for (const auto& c : cases) {
    QString error;
    EXPECT_EQ(FindBlock(file, QString::fromUtf8(c.which), error), c.block) << c.which;
    EXPECT_EQ(error, QString::fromUtf8(c.error));
  }
  const ChosenBlock byDefault = ChooseBlock(file, {});
  EXPECT_EQ(byDefault.Block->Title, u"450");
  EXPECT_EQ(byDefault.Notes,
            QStringList{"the file has several measured blocks: block 2 \"450\" is read"});
  EXPECT_EQ(ChooseBlock(file, {"2", "450"}).Error,
            u"the reference block is the measured block itself");
  EXPECT_EQ(ChooseBlock(file, {"2", "9"}).Error, u"reference: no block 9: the file has 4");
}

TEST(BlockChoiceTest, TheReferenceSubtractedWellByWell) {
  const ReaderBlock measured =
      Block(QStringLiteral("450"), {"0.3", "OVRFLW", "2.5", "", "1,25", "7.66666666666667E-05"});
  const ReaderBlock reference =
      Block(QStringLiteral("630"), {"0.1", "0.04", "Masked", "0.04", "0.05"}, 5);
  const ReaderBlock difference = SubtractBlock(measured, reference);
  EXPECT_EQ(difference.Title, u"450 - 630");
  EXPECT_TRUE(difference.Derived);
  ASSERT_EQ(difference.Rows, 2);
  ASSERT_EQ(difference.Columns, 5);
  const struct {
    Well well;
    const char* text;
    std::optional<double> value;
  } cells[] = {
      {{0, 0}, "0.2", 0.2},  // not 0.19999999999999998
      {{0, 1}, "OVRFLW", std::nullopt},
      {{0, 2}, "Masked", std::nullopt},
      {{0, 3}, "", std::nullopt},  // nothing measured
      {{0, 4}, "", std::nullopt},
      {{1, 0}, "", std::nullopt},  // no reference
      {{1, 1}, "", std::nullopt},
  };
  for (const auto& cell : cells) {
    EXPECT_EQ(difference.At(cell.well).Text, QString::fromUtf8(cell.text));
    EXPECT_EQ(difference.At(cell.well).Value, cell.value);
  }
  // An exponent has no fixed decimals: the plain difference.
  const ReaderBlock precise =
      SubtractBlock(Block({}, {"7.66666666666667E-05"}, 1), Block({}, {"0.00001"}, 1));
  EXPECT_EQ(precise.Cells[0].Value, 7.66666666666667E-05 - 0.00001);
}

TEST(BlockChoiceTest, TheBlockAsAGridThatTodaysReaderReadsBack) {
  ReaderBlock block = Block({}, {"0.125", "OVRFLW", "", "-0", "a\tb\nc", "1e-05"});
  block.Rows = 2;
  const PlateRead<PlateGrid> grid = ReadPlateGrid(BlockGridText(block));
  ASSERT_TRUE(grid.Value) << grid.Error.Message().toStdString();
  EXPECT_EQ(grid.Value->Cells.Format, kPlate96);
  const std::vector<std::optional<double>>& values = grid.Value->Values;
  EXPECT_EQ(values[0], 0.125);
  EXPECT_EQ(grid.Value->Cells.Texts[1], u"OVRFLW");
  EXPECT_EQ(grid.Value->Cells.Texts[2], QString());
  EXPECT_TRUE(values[12] && *values[12] == 0 && std::signbit(*values[12]));
  EXPECT_EQ(grid.Value->Cells.Texts[13], u"a\tb c");
  EXPECT_EQ(values[14], 1e-05);
  EXPECT_EQ(values[95], std::nullopt);

  block.Columns = 13;
  block.Rows = 1;
  block.Cells.resize(13);
  EXPECT_EQ(ReadPlateGrid(BlockGridText(block)).Value->Cells.Format, kPlate384);
}

TEST(BlockChoiceTest, TheBlocksAsJson) {
  ReaderBlock block = Block(QStringLiteral("Read \"1\""),
                            {"0.1", "OVRFLW", "", "1e-05", "0.30000000000000004", "123456"});
  block.Plate = QStringLiteral("P1");
  block.Wavelength = 450;
  ReaderFile file = File({block});
  file.Kind = ReaderFileKind::Xlsx;
  const QByteArray json = ReaderFileJson(file);
  for (const char* number : {"\"A1\": 0.1,", "\"B1\": 1e-05,", "\"B2\": 0.30000000000000004,",
                             "\"B3\": 123456\n", "\"wavelength\": 450,"}) {
    EXPECT_TRUE(json.contains(number)) << number << "\n" << json.toStdString();
  }
  const QJsonObject object = QJsonDocument::fromJson(json).object();
  EXPECT_EQ(object["format"].toString(), u"xlsx");
  EXPECT_TRUE(object["layout"].isNull());
  const QJsonObject first = object["blocks"].toArray()[0].toObject();
  EXPECT_EQ(first["title"].toString(), u"Read \"1\"");
  EXPECT_EQ(first["plate"].toString(), u"P1");
  EXPECT_EQ(first["rows"].toInt(), 2);
  EXPECT_EQ(first["columns"].toInt(), 3);
  const QJsonObject wells = first["wells"].toObject();
  EXPECT_EQ(wells.keys(), (QStringList{"A1", "A2", "B1", "B2", "B3"}));
  EXPECT_EQ(wells["A2"].toString(), u"OVRFLW");
  EXPECT_EQ(wells["B2"].toDouble(), 0.1 + 0.2);
}

TEST(BlockChoiceTest, AReadersWellIdsAsLabels) {
  const struct {
    const char* id;
    const char* label;
  } ids[] = {{"STD1", "S1"}, {"std07", "S7"},      {"BLK", "B"},
             {"Blank", "B"}, {"SPL1:2", "SPL1:2"}, {"CTL1", "CTL1"},
             {"S5", "US5"},  {"QHigh", "UQHigh"},  {"", ""}};
  for (const auto& id : ids) {
    EXPECT_EQ(LayoutLabel(QString::fromUtf8(id.id)), QString::fromUtf8(id.label)) << id.id;
  }
}

}  // namespace
}  // namespace plate
