// Thousands of mutated reader files (fixed seed): the real exports with bytes flipped, inserted,
// deleted and repeated, and their workbooks with mutated XML parts zipped again. Every file is
// read or refused without a crash or a hang (the sanitizer build runs the same), and every block
// found makes a grid that today's plate reader reads back with the same numbers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <random>

#include "plate/read/plate_grid.h"
#include "plate/reader/block_choice.h"
#include "plate/reader/reader_file.h"
#include "plate/reader/reader_json.h"
#include "plate/reader/reader_words.h"
#include "plate/reader/zip_archive.h"
#include "xlsx_builder.h"

namespace plate {
namespace {

const QString kFolder = QStringLiteral(KC_TEST_DATA_DIR "/reader-files/");
constexpr int kTextMutants = 3000;
constexpr int kWorkbookMutants = 400;

QByteArray FileBytes(const QString& name) {
  QFile file(kFolder + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
  return file.readAll();
}

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : m_engine(seed) {}

  QByteArray Mutated(QByteArray bytes) {
    const int steps = Below(4) + 1;
    for (int s = 0; s < steps && !bytes.isEmpty(); ++s) {
      const qsizetype at = Below(bytes.size());
      const qsizetype length = std::min<qsizetype>(Below(64) + 1, bytes.size() - at);
      switch (Below(5)) {
        case 0:
          bytes[at] = static_cast<char>(Below(256));
          break;
        case 1:
          bytes.insert(at, Token());
          break;
        case 2:
          bytes.remove(at, length);
          break;
        case 3:
          bytes.insert(at, bytes.mid(at, length).repeated(Below(8) + 1));
          break;
        default:
          bytes.replace(at, length, Token());
      }
    }
    return bytes;
  }

  int Below(qsizetype bound) {
    return static_cast<int>(std::uniform_int_distribution<qsizetype>(0, bound - 1)(m_engine));
  }

 private:
  QByteArray Token() {
    static const char* const tokens[] = {
        "\t",     ",",      ";",         "\r\n",   "\n",   "\"",       "A",
        "H",      "P",      "1",         "12",     "24",   "0.5",      "1,5",
        "OVRFLW", "Plate:", "~End",      "Layout", "STD1", "\xFF\xFE", "<c r=\"A1\">",
        "</v>",   "<row>",  "<!DOCTYPE", "&amp;",  "\0"};
    const char* token = tokens[Below(std::size(tokens))];
    return token[0] == 0 ? QByteArray(1, '\0') : QByteArray(token);
  }

  std::mt19937_64 m_engine;
};

// Whatever the file, a block is whole and reads back through today's plate reader.
void ExpectSound(const ReaderFile& file) {
  if (!file.Ok()) {
    EXPECT_TRUE(file.Blocks.empty());
    EXPECT_FALSE(ReaderProblemText(file).isEmpty());
    return;
  }
  EXPECT_FALSE(ReaderFileJson(file).isEmpty());
  EXPECT_FALSE(ReaderFileListing(file).isEmpty());
  for (const ReaderBlock& block : file.Blocks) {
    ASSERT_TRUE(block.Rows >= 1 && block.Rows <= 16 && block.Columns >= 1 && block.Columns <= 24);
    ASSERT_EQ(block.Cells.size(), static_cast<std::size_t>(block.Rows * block.Columns));
    const PlateRead<PlateGrid> grid = ReadPlateGrid(BlockGridText(block));
    ASSERT_TRUE(grid.Value) << grid.Error.Message().toStdString();
    for (int r = 0; r < block.Rows; ++r) {
      for (int c = 0; c < block.Columns; ++c) {
        const std::optional<double> value =
            grid.Value
                ->Values[static_cast<std::size_t>(WellIndex(grid.Value->Cells.Format, {r, c}))];
        ASSERT_EQ(value.has_value(), block.At({r, c}).Value.has_value())
            << block.At({r, c}).Text.toStdString();
        if (value) {
          ASSERT_EQ(*value, *block.At({r, c}).Value);
        }
      }
    }
  }
  if (file.Blocks.size() >= 2) {
    const ChosenBlock chosen = ChooseBlock(file, {QStringLiteral("1"), QStringLiteral("2")});
    ASSERT_TRUE(chosen.Block);
    EXPECT_TRUE(ReadPlateGrid(BlockGridText(*chosen.Block)).Value);
  }
}

TEST(ReaderFuzzTest, MutatedTextsAreReadOrRefused) {
  QStringList names;
  for (const QString& name : QDir(kFolder).entryList(QDir::Files)) {
    if (!name.endsWith(QLatin1String(".xlsx")) && name != QLatin1String("expected.json"))
      names << name;
  }
  ASSERT_EQ(names.size(), 7);
  Mutator mutator(20260103);
  for (int i = 0; i < kTextMutants; ++i) {
    const QByteArray bytes = mutator.Mutated(FileBytes(names[i % names.size()]));
    SCOPED_TRACE(i);
    ExpectSound(ReadReaderFile(bytes));
  }
}

TEST(ReaderFuzzTest, MutatedWorkbooksAreReadOrRefused) {
  const QStringList workbooks = {"SLA01P01_OD.xlsx", "multi-plate_example01.xlsx"};
  const QStringList partNames = {"[Content_Types].xml",      "_rels/.rels",
                                 "xl/workbook.xml",          "xl/_rels/workbook.xml.rels",
                                 "xl/sharedStrings.xml",     "xl/worksheets/sheet1.xml",
                                 "xl/worksheets/sheet2.xml", "xl/worksheets/sheet7.xml"};
  Mutator mutator(7);
  for (int i = 0; i < kWorkbookMutants; ++i) {
    SCOPED_TRACE(i);
    const QByteArray original = FileBytes(workbooks[i % workbooks.size()]);
    if (i % 3 == 0) {  // the archive's own bytes
      ExpectSound(ReadReaderFile(mutator.Mutated(original)));
      continue;
    }
    const std::optional<ZipArchive> archive = ZipArchive::Open(original);
    ASSERT_TRUE(archive);
    testing::Parts parts;
    for (const QString& name : partNames) {
      const ZipArchive::Part part = archive->Read(name, 1 << 24);
      if (part.Status == ZipArchive::PartStatus::Read) parts.push_back({name, part.Bytes});
    }
    auto& mutated =
        parts[static_cast<std::size_t>(mutator.Below(static_cast<qsizetype>(parts.size())))];
    mutated.second = mutator.Mutated(mutated.second);
    ExpectSound(ReadReaderFile(testing::Zipped(parts)));
  }
}

}  // namespace
}  // namespace plate
