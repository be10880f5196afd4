// A block of a reader file for a plate run: chosen by its number as listed (1, 2, ...) or by
// its title, by default the first measured block; and optionally a second block, a reference
// wavelength, subtracted well by well. A text of digits is a number when the file has that many
// blocks, else a title ("450" where the blocks are titled by wavelength).
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "plate/read/plate_text.h"
#include "plate/reader/reader_file.h"

namespace plate {

struct BlockChoice {
  QString Block;      // empty: the first measured block
  QString Reference;  // empty: none
};

struct ChosenBlock {
  std::optional<ReaderBlock> Block;  // the measurement, less the reference when there is one
  QString Error;                     // in English, when Block is empty
  QStringList Notes;                 // in English: which block the default took, a plate mismatch
};

ChosenBlock ChooseBlock(const ReaderFile& file, const BlockChoice& choice);

// The block's index, or why there is none (in English).
std::optional<std::size_t> FindBlock(const ReaderFile& file, const QString& which, QString& error);
// The first block that is not computed; the first block when all are.
std::size_t DefaultBlock(const ReaderFile& file);

// Well by well: the measurement less the reference, as exact as the two texts are (0.3 less 0.1
// is 0.2, not 0.19999999999999998); a well that is a non-number in either is the non-number (the
// measurement's text first), a well empty in either is empty. The extent is the larger of both.
ReaderBlock SubtractBlock(const ReaderBlock& measured, const ReaderBlock& reference);

// The block on the smallest plate that holds it, as cells of a pasted grid: numbers in their
// shortest exact form, non-numbers as their text.
PlateCells BlockCells(const ReaderBlock& block);
// The same as a TAB-separated grid text with column numbers and row letters, which
// ReadPlateGrid reads back.
QString BlockGridText(const ReaderBlock& block);

}  // namespace plate
