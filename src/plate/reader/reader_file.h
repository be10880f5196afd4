// A plate reader's own export, read without being told the maker: a text (any of the encodings
// core::DecodeText knows; TAB, ';' or ',' between cells; CR, LF or CR LF) or an .xlsx workbook
// (every sheet). Every plate grid in it becomes a block: a grid of rows A, B, ... under columns
// 1, 2, ..., with or without those headings, of 8 × 12, 16 × 24 or part of a plate; rows of a
// grid may carry further lines (a reader's blank-corrected or computed values) that make blocks
// of their own; a list of wells beside their values ("A1", "B1", ...) makes a block too. A
// block is named by the label beside or above it, with its plate and wavelength where the file
// says them. A "Layout" section of well IDs (STD1, BLK, SPL1, ...) with their concentrations or
// dilutions becomes the file's layout and standards.
//
// The file is untrusted: at most kMaxReaderFileBytes, binary files refused at once, no part of
// a workbook inflated beyond its limit, at most kMaxReaderCells cells, and nothing in it is
// ever run or written.
#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "core/files/text_file.h"
#include "plate/read/plate_layout.h"
#include "plate/reader/reader_cell.h"

namespace plate {

inline constexpr qint64 kMaxReaderFileBytes = qint64{32} * 1024 * 1024;

struct ReaderBlock {
  QString Title;
  std::optional<QString> Plate;
  std::optional<double> Wavelength;  // nm
  // Computed by the reader's software (blank-corrected, concentrations, a reduced copy), not a
  // reading of the plate.
  bool Derived = false;
  int Rows = 0;                   // the grid as found: rows A, B, ...
  int Columns = 0;                // and columns 1, 2, ...
  std::vector<ReaderCell> Cells;  // Rows × Columns, row by row
  QString Sheet;                  // the worksheet's name; empty in a text
  int Line = 0;                   // the grid's first line (1-based), its heading line if any
  int LastLine = 0;               // and its last

  const ReaderCell& At(Well well) const { return Cells[WellIndexOf(well)]; }
  std::size_t WellIndexOf(Well well) const {
    return static_cast<std::size_t>(well.Row * Columns + well.Column);
  }
  // The smallest plate that holds the grid: 96 wells, else 384.
  PlateFormat Format() const;
  int FilledWells() const;
};

// The layout a reader file carries, in this program's labels: STDn as Sn, BLK as B, any other
// well ID as it stands (with a U before it where it would read as a standard, blank or QC).
struct ReaderLayout {
  PlateLayout Layout;
  std::map<int, double> Standards;      // level -> the concentration the file gives
  std::map<QString, double> Dilutions;  // sample -> dilution factor, where the file gives one
};

enum class ReaderFileKind { Text, Xlsx };

enum class ReaderProblem {
  None,
  Unreadable,    // the file could not be read (core::FileRead says why)
  Binary,        // neither text nor a workbook
  OldWorkbook,   // an .xls (Excel 97-2003) workbook
  NotAWorkbook,  // a zip archive without a workbook
  NoZipLibrary,  // a zip archive, but libzip cannot be loaded (ZipLibraryProblem says why)
  BrokenPart,    // a workbook part that is not well-formed (Part names it)
  PartTooLarge,  // a workbook part that inflates beyond its limit (Part names it)
  TooManyCells,  // beyond kMaxReaderCells
  NoGrid,        // read, but no plate grid in it
};

struct ReaderFile {
  ReaderFileKind Kind = ReaderFileKind::Text;
  core::TextEncoding Encoding = core::TextEncoding::Utf8;  // of a text
  QChar Separator = u'\t';                                 // of a text
  QStringList Sheets;                                      // of a workbook, in tab order
  int Lines = 0;                                           // of the text, or the rows of all sheets
  int FilledCells = 0;                                     // of all of it
  std::vector<ReaderBlock> Blocks;
  std::optional<ReaderLayout> Layout;
  QStringList TextGrids;  // grids found without a number in them (names, a plate map)

  ReaderProblem Problem = ReaderProblem::None;
  QString Part;  // the workbook part of BrokenPart and PartTooLarge

  bool Ok() const { return Problem == ReaderProblem::None; }
  // "xlsx", "text-tab", "text-comma", "text-semicolon".
  QString FormatName() const;
};

// A file's bytes as a reader file.
ReaderFile ReadReaderFile(const QByteArray& bytes);

// The file at `path` (a regular file of at most kMaxReaderFileBytes); `read` says why it could
// not be read, with Problem Unreadable.
ReaderFile ReadReaderFileAt(const QString& path, core::FileRead* read = nullptr);

}  // namespace plate
