// A reader's text export as a sheet of cells. Its separator is the one of TAB, ';' and ','
// (outside double quotes) that the most lines hold, TAB before ';' before ',' when as many
// lines hold two of them: a European CSV has ';' on every line and decimal commas besides, a
// text export has TABs and commas inside its notes. Lines end in CR LF, LF or CR.
#pragma once

#include <QChar>
#include <QString>
#include <optional>

#include "plate/reader/reader_sheet.h"

namespace plate {

struct TextSheet {
  ReaderSheet Sheet;
  QChar Separator = u'\t';
};

// Nothing when the text holds more than kMaxReaderCells cells.
std::optional<TextSheet> SplitTextSheet(const QString& text);

}  // namespace plate
