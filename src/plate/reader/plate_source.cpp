#include "plate/reader/plate_source.h"

#include "plate/read/plate_fields.h"
#include "plate/reader/reader_words.h"

namespace plate {

namespace {

bool IsWorkbook(const QByteArray& bytes) { return bytes.startsWith("PK"); }

// A text that holds nothing but its one block: a plain grid, faulty or not, whose own reader
// says what is wrong with it.
bool OnlyTheGrid(const QString& text, const ReaderFile& file) {
  if (file.Blocks.size() != 1) return false;
  int first = 0, last = 0;  // the first and the last filled line
  TextLineReader lines(text);
  for (QStringView line; lines.Next(line);) {
    if (line.trimmed().isEmpty()) continue;
    if (first == 0) first = lines.Number();
    last = lines.Number();
  }
  return file.Blocks.front().Line == first && file.Blocks.front().LastLine == last;
}

PlateSource Failed(const QString& error) { return {std::nullopt, std::nullopt, error, {}}; }

}  // namespace

PlateSource ReadPlateSource(const QString& path, const BlockChoice& choice) {
  return PlateSourceOf(core::ReadFileBytes(path, kMaxReaderFileBytes), choice);
}

PlateSource PlateSourceOf(const core::FileBytes& bytes, const BlockChoice& choice) {
  if (!bytes.Ok())
    return Failed(QStringLiteral("cannot read the file: ") + core::FileProblemText(bytes));
  const bool chosen = !choice.Block.isEmpty() || !choice.Reference.isEmpty();
  QString text;
  if (!IsWorkbook(bytes.Bytes)) {
    text = core::DecodeText(bytes.Bytes).Text;
    if (!chosen) {
      PlateRead<PlateCells> cells = ReadPlateCells(text);
      if (cells.Value) return {text, std::move(cells.Value), {}, {}};
    }
  }
  const ReaderFile file = ReadReaderFile(bytes.Bytes);
  if (!chosen && !text.isEmpty() &&
      (file.Problem == ReaderProblem::NoGrid || OnlyTheGrid(text, file)))
    return {text, std::nullopt, {}, {}};
  if (!file.Ok()) return Failed(ReaderProblemText(file, bytes));
  const ChosenBlock block = ChooseBlock(file, choice);
  if (!block.Block) return Failed(block.Error);
  return {BlockGridText(*block.Block), std::nullopt, {}, block.Notes};
}

}  // namespace plate
