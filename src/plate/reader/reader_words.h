// A reader file in words: the readable listing of its blocks (English, for the command line),
// why a file was refused (English and Chinese), and the parts the plate dialog shows of each
// block.
#pragma once

#include <QString>
#include <QStringList>

#include "plate/reader/reader_file.h"

namespace plate {

// "tab-separated text (UTF-16LE), 266 lines", "xlsx workbook, 7 sheets (Absorbance 1_01, ...)".
QString ReaderFileSummary(const ReaderFile& file);
// One line per block (number, title, plate, wavelength, wells, place, "computed"), then the
// layout's when the file has one.
QString ReaderFileListing(const ReaderFile& file);

// "450 nm", or "-" when the file does not say.
QString WavelengthText(const ReaderBlock& block);
// "96 of 8 × 12": the filled wells and the extent.
QString WellsText(const ReaderBlock& block);
// "line 49", "Absorbance 1_01, row 10".
QString PlaceText(const ReaderBlock& block);

// Why the file gives no block; `read` is the file's reading, for Unreadable.
QString ReaderProblemText(const ReaderFile& file, const core::FileRead& read = {});
QString ReaderProblemWords(const ReaderFile& file, const core::FileRead& read = {});

}  // namespace plate
