#include "plate/reader/reader_file.h"

#include <algorithm>

#include "core/files/text_file.h"
#include "plate/read/plate_text.h"
#include "plate/reader/grid_finder.h"
#include "plate/reader/layout_section.h"
#include "plate/reader/text_sheet.h"
#include "plate/reader/well_list_finder.h"
#include "plate/reader/xlsx_workbook.h"
#include "plate/reader/zip_library.h"

namespace plate {

namespace {

bool StartsWith(const QByteArray& bytes, QByteArrayView magic) { return bytes.startsWith(magic); }

// Text has no NUL (the decoding has taken UTF-16's apart) and few other control characters.
bool LooksBinary(const QString& text) {
  qsizetype controls = 0;
  for (const QChar c : text) {
    if (c.unicode() == 0) return true;
    const bool layout = c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
    if (c.unicode() < 32 && !layout) ++controls;
  }
  return controls * 100 > text.size();
}

ReaderFile Refused(ReaderProblem problem, ReaderFileKind kind, const QString& part = {}) {
  ReaderFile file;
  file.Kind = kind;
  file.Problem = problem;
  file.Part = part;
  return file;
}

std::vector<FoundGrid> SheetGrids(const ReaderSheet& sheet) {
  std::vector<bool> used;
  std::vector<FoundGrid> grids = FindGrids(sheet, used);
  std::vector<FoundGrid> lists = FindWellLists(sheet, used);
  grids.insert(grids.end(), std::make_move_iterator(lists.begin()),
               std::make_move_iterator(lists.end()));
  return grids;
}

ReaderBlock BlockOf(const NamedGrid& named, const QString& sheetName, bool commaSeparated) {
  const FoundGrid& grid = named.Grid;
  ReaderBlock block;
  block.Title = named.Title;
  if (!named.Plate.isEmpty()) block.Plate = named.Plate;
  block.Wavelength = named.Wavelength;
  block.Derived = named.Derived;
  block.Rows = grid.Rows;
  block.Columns = grid.Columns;
  block.Sheet = sheetName;
  block.Line = static_cast<int>(grid.Top) + 1;
  block.LastLine = static_cast<int>(grid.Bottom) + 1;
  const NumberMarks marks{commaSeparated,
                          std::any_of(grid.Texts.begin(), grid.Texts.end(),
                                      [](const QString& text) { return HasDecimalPoint(text); })};
  block.Cells.reserve(grid.Texts.size());
  for (const QString& text : grid.Texts) block.Cells.push_back({text, ReaderNumber(text, marks)});
  return block;
}

bool HasNumber(const ReaderBlock& block) {
  return std::any_of(block.Cells.begin(), block.Cells.end(),
                     [](const ReaderCell& cell) { return cell.Value.has_value(); });
}

void AddSheet(ReaderFile& file, const ReaderSheet& sheet, bool commaSeparated) {
  file.Lines += static_cast<int>(sheet.RowCount());
  for (const QStringList& row : sheet.Rows) {
    file.FilledCells += static_cast<int>(
        std::count_if(row.begin(), row.end(), [](const QString& cell) { return !cell.isEmpty(); }));
  }
  const std::vector<NamedGrid> grids = NameGrids(sheet, SheetGrids(sheet));
  if (!file.Layout) file.Layout = LayoutOf(grids);
  for (const NamedGrid& named : grids) {
    if (named.InLayout) continue;
    ReaderBlock block = BlockOf(named, sheet.Name, commaSeparated);
    if (HasNumber(block)) {
      file.Blocks.push_back(std::move(block));
    } else {
      file.TextGrids << block.Title;
    }
  }
}

// A grid as today's plate texts hold it (no labels, or a list of wells), when no block
// was found.
void AddPlainGrid(ReaderFile& file, const QString& text) {
  const PlateRead<PlateCells> cells = ReadPlateCells(text);
  if (!cells.Value) return;
  ReaderBlock block;
  block.Rows = cells.Value->Format.Rows;
  block.Columns = cells.Value->Format.Columns;
  for (const CellPlace& place : cells.Value->Places) {
    if (place.Line == 0) continue;
    block.Line = block.Line == 0 ? place.Line : std::min(block.Line, place.Line);
    block.LastLine = std::max(block.LastLine, place.Line);
  }
  const bool commas = cells.Value->Separator == u',';
  const bool points = std::any_of(cells.Value->Texts.begin(), cells.Value->Texts.end(),
                                  [](const QString& t) { return HasDecimalPoint(t); });
  for (const QString& cell : cells.Value->Texts)
    block.Cells.push_back({cell, ReaderNumber(cell, {commas, points})});
  if (HasNumber(block)) file.Blocks.push_back(std::move(block));
}

ReaderFile ReadWorkbook(const QByteArray& bytes) {
  if (LoadedZipLibrary() == nullptr)
    return Refused(ReaderProblem::NoZipLibrary, ReaderFileKind::Xlsx);
  const std::optional<ZipArchive> archive = ZipArchive::Open(bytes);
  if (!archive) return Refused(ReaderProblem::NotAWorkbook, ReaderFileKind::Xlsx);
  const XlsxWorkbook workbook = ReadXlsxWorkbook(*archive);
  switch (workbook.Problem) {
    case XlsxProblem::None:
      break;
    case XlsxProblem::NoWorkbook:
      return Refused(ReaderProblem::NotAWorkbook, ReaderFileKind::Xlsx);
    case XlsxProblem::BrokenPart:
      return Refused(ReaderProblem::BrokenPart, ReaderFileKind::Xlsx, workbook.Part);
    case XlsxProblem::PartTooLarge:
      return Refused(ReaderProblem::PartTooLarge, ReaderFileKind::Xlsx, workbook.Part);
    case XlsxProblem::TooManyCells:
      return Refused(ReaderProblem::TooManyCells, ReaderFileKind::Xlsx, workbook.Part);
  }
  ReaderFile file;
  file.Kind = ReaderFileKind::Xlsx;
  for (const ReaderSheet& sheet : workbook.Sheets) {
    file.Sheets << sheet.Name;
    AddSheet(file, sheet, false);
  }
  return file;
}

ReaderFile ReadText(const QByteArray& bytes) {
  const core::DecodedText decoded = core::DecodeText(bytes);
  if (LooksBinary(decoded.Text)) return Refused(ReaderProblem::Binary, ReaderFileKind::Text);
  const std::optional<TextSheet> sheet = SplitTextSheet(decoded.Text);
  if (!sheet) return Refused(ReaderProblem::TooManyCells, ReaderFileKind::Text);
  ReaderFile file;
  file.Encoding = decoded.Encoding;
  file.Separator = sheet->Separator;
  AddSheet(file, sheet->Sheet, sheet->Separator == u',');
  if (file.Blocks.empty() && !file.Layout) AddPlainGrid(file, decoded.Text);
  return file;
}

}  // namespace

PlateFormat ReaderBlock::Format() const {
  return Rows <= kPlate96.Rows && Columns <= kPlate96.Columns ? kPlate96 : kPlate384;
}

int ReaderBlock::FilledWells() const {
  return static_cast<int>(std::count_if(
      Cells.begin(), Cells.end(), [](const ReaderCell& cell) { return !cell.Text.isEmpty(); }));
}

QString ReaderFile::FormatName() const {
  if (Kind == ReaderFileKind::Xlsx) return QStringLiteral("xlsx");
  if (Separator == u',') return QStringLiteral("text-comma");
  if (Separator == u';') return QStringLiteral("text-semicolon");
  return QStringLiteral("text-tab");
}

ReaderFile ReadReaderFile(const QByteArray& bytes) {
  ReaderFile file;
  if (StartsWith(bytes, "PK\x03\x04") || StartsWith(bytes, "PK\x05\x06")) {
    file = ReadWorkbook(bytes);
  } else if (StartsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    return Refused(ReaderProblem::OldWorkbook, ReaderFileKind::Xlsx);
  } else {
    file = ReadText(bytes);
  }
  if (file.Ok() && file.Blocks.empty()) file.Problem = ReaderProblem::NoGrid;
  return file;
}

ReaderFile ReadReaderFileAt(const QString& path, core::FileRead* read) {
  core::FileBytes bytes = core::ReadFileBytes(path, kMaxReaderFileBytes);
  if (read) *read = bytes;
  if (!bytes.Ok()) return Refused(ReaderProblem::Unreadable, ReaderFileKind::Text);
  return ReadReaderFile(bytes.Bytes);
}

}  // namespace plate
