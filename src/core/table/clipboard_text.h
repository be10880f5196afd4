// Clipboard texts of the data table and the lists: lines end in a carriage return and a line
// feed, columns are separated by a tab, and a header line comes first.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/settings/preferences.h"
#include "core/table/data_table.h"

namespace core {

// The header line that the table's copy starts with, without its line end: "x\ty".
bool IsTableCopyHeader(QStringView line);

// "x\ty\r\n", then for every row 1..LastUsedRow the two CellCopyText separated by a tab, each
// line closed by "\r\n". Excluded and blank rows inside the range are copied too.
QString TableCopyText(const DataTable& table, const Preferences& settings);

// The two list captions and the rows of a list view, in the same line format.
QString ListCopyText(const QString& caption0,
                     const QString& caption1,
                     const std::vector<std::pair<QString, QString>>& rows);

// The lines of a clipboard text. A line ends at a carriage return + line feed, or at a line feed
// alone (the newline that Qt's clipboard uses on every platform); text after the last line end
// forms one more line when it is not empty; empty lines between line ends count.
QStringList SplitClipboardLines(const QString& text);

// The lines of a clipboard text that a paste writes into the table: those of
// SplitClipboardLines without a first line that is the copy's header, so that the table takes
// back its own copy.
QStringList TablePasteLines(const QString& text);

// Pastes the TablePasteLines into the data table at row `row`: with L lines and row + L <= 127 the
// rows below make room first, with their marks (the last L rows are lost); line i then fills
// row + i, X from the text before the first tab, Y from the text between the first and a second
// tab, as a new point without a mark. Lines beyond row 127 and text after a second tab are
// dropped.
void PasteIntoTable(DataTable& table, int row, const QString& clipboardText);

// The entries of a text pasted into an input list: the tokens between characters of code 32 or
// less, in order, empty ones skipped.
QStringList SplitListEntries(const QString& text);

}  // namespace core
