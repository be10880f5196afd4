// Thousands of mutated plates, layouts, tables and samples files through the one decoding and
// every reader, from a fixed seed: none may crash (the sanitizer build checks memory and
// undefined behaviour on the way), and each gives a result or a message that says why not.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "assay/samples/sample_rows.h"
#include "core/files/text_decoding.h"
#include "plate/read/plate_grid.h"
#include "plate/read/plate_layout.h"
#include "plate/read/plate_tables.h"
#include "plate/run/plate_contents.h"
#include "plate/run/plate_run.h"
#include "plate_generator.h"

namespace plate {
namespace {

constexpr int kInputs = 3000;
constexpr int kFits = 200;  // the plates that read are also fitted, up to this many

// The texts the mutations start from, in the forms the readers take.
std::vector<QByteArray> Seeds() {
  QString commas = bench::GeneratedPlateText(3);
  commas.replace(u'.', u',').replace(u'\t', u';');
  QString wells = QStringLiteral("Well,OD450\n");
  const std::vector<QString> cells = bench::GeneratedPlateCells(4);
  for (int i = 0; i < 96; ++i) {
    wells += QStringLiteral("%1%2,%3\n")
                 .arg(QChar(u'A' + i / 12))
                 .arg(i % 12 + 1)
                 .arg(cells[static_cast<std::size_t>(i)]);
  }
  const QString texts[] = {
      bench::GeneratedPlateText(3),
      commas,
      wells,
      bench::GeneratedLayoutText(),
      bench::GeneratedStandardsText(),
      bench::GeneratedQcText() + bench::GeneratedDilutionText(),
      QStringLiteral("name\tresponse\tdilution\nP01\t0.52\nP01\t0.55\nProbe Ä\t1,93\t10\n"),
      QStringLiteral("样品,反应值1,反应值2,稀释倍数\r\n\"B, \"\"x\"\"\",0.35,0.37,20\r\n"),
  };
  std::vector<QByteArray> seeds;
  for (const QString& text : texts) {
    seeds.push_back(text.toUtf8());
    seeds.push_back(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    seeds.push_back(text.toLatin1());
  }
  return seeds;
}

// Bytes that matter to the readers: separators, quotes, line ends, marks, digits and signs, the
// starts of UTF-8 and UTF-16 sequences, and a no-break space.
constexpr std::array<char, 22> kInteresting = {'\t', ';', ',',    '"',    '\r',   '\n',  '\0', '.',
                                               'e',  '-', '+',    '0',    '9',    'A',   'S',  'B',
                                               'Q',  ' ', '\xFF', '\xFE', '\xC3', '\xA0'};

class Mutator {
 public:
  explicit Mutator(std::uint64_t seed) : m_engine(seed) {}

  QByteArray Mutate(const std::vector<QByteArray>& seeds) {
    QByteArray bytes = seeds[Below(seeds.size())];
    // A tenth of the inputs as they are, so that the plates among them go on to be fitted.
    const std::size_t steps = Below(10) == 0 ? 0 : 1 + Below(5);
    for (std::size_t s = 0; s < steps; ++s) Step(bytes, seeds);
    return bytes;
  }

 private:
  std::size_t Below(std::size_t n) { return n == 0 ? 0 : m_engine() % n; }
  char Byte() {
    return Below(3) == 0 ? static_cast<char>(m_engine()) : kInteresting[Below(kInteresting.size())];
  }

  void Step(QByteArray& bytes, const std::vector<QByteArray>& seeds) {
    const auto at = [&] { return static_cast<qsizetype>(Below(bytes.size() + 1)); };
    switch (Below(8)) {
      case 0:
        if (!bytes.isEmpty()) bytes[at() % bytes.size()] = Byte();
        break;
      case 1:
        bytes.insert(at(), Byte());
        break;
      case 2: {
        const qsizetype from = at();
        bytes.remove(from, static_cast<qsizetype>(Below(64)));
        break;
      }
      case 3: {  // a stretch of the text again, as a repeated line
        const qsizetype from = at();
        const QByteArray stretch = bytes.mid(from, static_cast<qsizetype>(Below(200)));
        bytes.insert(at(), stretch.repeated(static_cast<qsizetype>(1 + Below(20))));
        break;
      }
      case 4:
        bytes.truncate(at());
        break;
      case 5: {  // half of another text
        const QByteArray& other = seeds[Below(seeds.size())];
        bytes = bytes.left(at()) + other.mid(static_cast<qsizetype>(Below(other.size() + 1)));
        break;
      }
      case 6:  // a long line
        bytes.insert(at(), QByteArray(static_cast<qsizetype>(1 + Below(20000)), Byte()));
        break;
      default:  // many short lines
        bytes.insert(at(), QByteArray("x;1\n").repeated(static_cast<qsizetype>(Below(500))));
        break;
    }
  }

  std::mt19937_64 m_engine;
};

template <typename T>
void ExpectValueOrMessage(const PlateRead<T>& read, const char* reader, int input) {
  if (!read.Value) {
    EXPECT_FALSE(read.Error.Message().isEmpty()) << reader << ", input " << input;
    EXPECT_FALSE(PlacedPlateIssueWords(read.Error).isEmpty()) << reader << ", input " << input;
  }
}

TEST(ReadersFuzz, EveryMutatedInputGivesAResultOrAMessage) {
  const std::vector<QByteArray> seeds = Seeds();
  const PlateLayout layout = *ReadPlateLayout(bench::GeneratedLayoutText()).Value;
  PlateTables tables;
  tables.Standards = *ReadStandardsTable(bench::GeneratedStandardsText()).Value;
  tables.QcNominals = *ReadQcTable(bench::GeneratedQcText()).Value;
  tables.Dilutions = *ReadDilutionTable(bench::GeneratedDilutionText()).Value;
  PlateRunSettings settings;
  settings.Inputs.CurveItem = 5;  // 4PL
  settings.Inputs.Weight = core::Weighting::InverseY2;

  Mutator mutator(20270103);
  int plates = 0, fitted = 0;
  for (int input = 0; input < kInputs; ++input) {
    const QString text = core::DecodeText(mutator.Mutate(seeds)).Text;
    EXPECT_FALSE(text.contains(QChar(0xFFFD))) << "input " << input;
    for (const core::DecimalChoice decimal :
         {core::DecimalChoice::Evidence, core::DecimalChoice::Comma}) {
      const PlateRead<PlateGrid> grid = ReadPlateGrid(text, decimal);
      ExpectValueOrMessage(grid, "plate", input);
      if (grid.Value && decimal == core::DecimalChoice::Evidence) {
        ++plates;
        const PlateRead<PlateContents> contents = BuildPlateContents(*grid.Value, layout, tables);
        ExpectValueOrMessage(contents, "contents", input);
        if (contents.Value && fitted < kFits) {
          ++fitted;
          const PlateRun run = RunPlate(*contents.Value, settings);
          EXPECT_TRUE(run.Fitted() || !run.Error.isEmpty()) << "input " << input;
        }
      }
    }
    ExpectValueOrMessage(ReadPlateLayout(text), "layout", input);
    ExpectValueOrMessage(ReadStandardsTable(text), "standards", input);
    ExpectValueOrMessage(ReadDilutionTable(text), "dilutions", input);
    ExpectValueOrMessage(ReadQcTable(text), "QCs", input);
    for (const assay::SampleRowsSyntax syntax :
         {assay::SampleRowsSyntax::Text, assay::SampleRowsSyntax::Csv}) {
      const assay::SampleRows rows = assay::ReadSampleRows(text, syntax);
      EXPECT_TRUE(rows.Error == assay::SampleRowError::None || !rows.ErrorText.isEmpty())
          << "samples, input " << input;
    }
  }
  // The mutations leave enough plates readable that the readers' later steps ran too.
  EXPECT_GT(plates, kInputs / 20);
  EXPECT_GT(fitted, kFits / 4);
}

}  // namespace
}  // namespace plate
