// The responses of one plate for a plate run, from a file of either kind: a grid in one of
// today's plate texts (plate_text.h) is run as it stands, with its own errors, also when it is
// faulty; any other file is read as a reader's export and its chosen block (less its reference)
// becomes such a grid.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "core/files/text_file.h"
#include "plate/read/plate_text.h"
#include "plate/reader/block_choice.h"

namespace plate {

struct PlateSource {
  std::optional<QString> GridText;  // for RunPlateText
  // The grid's cells, when the file is a plate text that reads as a grid: for RunPlateCells,
  // which then need not read the text again.
  std::optional<PlateCells> Cells;
  QString Error;      // in English, when there is no grid
  QStringList Notes;  // in English: the block chosen by default, a plate mismatch
};

PlateSource ReadPlateSource(const QString& path, const BlockChoice& choice);

// The same from a file's bytes as read (the command line reads a folder's files by the bytes of
// their names, within its own limit).
PlateSource PlateSourceOf(const core::FileBytes& bytes, const BlockChoice& choice);

}  // namespace plate
