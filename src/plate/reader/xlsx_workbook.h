// The worksheets of an .xlsx workbook, in the order of its tabs, each with its name: the
// package's relationships lead to the workbook, the workbook's to its sheets and shared
// strings. No part is inflated beyond kMaxXlsxPartBytes, nor all of them together beyond
// kMaxXlsxBytes, and the sheets hold at most kMaxReaderCells cells.
#pragma once

#include <QString>
#include <vector>

#include "plate/reader/reader_sheet.h"
#include "plate/reader/zip_archive.h"

namespace plate {

inline constexpr qint64 kMaxXlsxPartBytes = qint64{64} * 1024 * 1024;
inline constexpr qint64 kMaxXlsxBytes = qint64{128} * 1024 * 1024;

enum class XlsxProblem { None, NoWorkbook, BrokenPart, PartTooLarge, TooManyCells };

struct XlsxWorkbook {
  std::vector<ReaderSheet> Sheets;
  XlsxProblem Problem = XlsxProblem::None;
  QString Part;  // the part of the problem, "xl/worksheets/sheet2.xml"
};

XlsxWorkbook ReadXlsxWorkbook(const ZipArchive& archive);

}  // namespace plate
