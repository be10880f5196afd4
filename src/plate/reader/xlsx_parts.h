// The two kinds of XML part a workbook's cells come from: the shared strings and a worksheet.
// Both are read with Qt's stream reader. A part that is not well-formed, that declares a
// document type (whose entities could expand it without bound), or that would take the sheets
// of the file beyond kMaxReaderCells is not read at all.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "plate/reader/reader_sheet.h"

namespace plate {

enum class XlsxPartProblem { None, Broken, TooManyCells };

template <typename T>
struct XlsxPart {
  std::optional<T> Value;
  XlsxPartProblem Problem = XlsxPartProblem::None;  // when Value is empty
};

// xl/sharedStrings.xml: the text of each <si>, its runs joined, the phonetic guides (<rPh>)
// left out. At most kMaxReaderCells strings.
XlsxPart<QStringList> ReadSharedStrings(const QByteArray& xml);

// xl/worksheets/sheetN.xml: every cell's text in its place (its reference "B12"; a cell
// without one follows the one before it), in any order and with gaps. Shared strings by their
// index, inline strings, numbers, booleans (TRUE, FALSE), error values and formula results as
// the part writes them, trimmed of blanks. `cellBudget` is what the file's sheets may still
// hold; the sheet's rows and cells, the empty ones before a filled one included, are taken
// from it.
XlsxPart<ReaderSheet> ReadWorksheet(const QByteArray& xml,
                                    const QStringList& sharedStrings,
                                    qsizetype& cellBudget);

}  // namespace plate
