// Plain-text tables for a fixed-pitch font in which a Chinese character takes two columns:
// every column as wide as its widest cell, two blanks between columns, no trailing blanks.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace assay {

enum class Align { Left, Right };

// The columns a text takes: two for a wide (East Asian) character, one for any other.
int DisplayWidth(const QString& text);

// The header and the rows, one line each, every line ending in "\n". Each row has one cell per
// entry of `align`.
QString TextTable(const QStringList& header,
                  const std::vector<QStringList>& rows,
                  const std::vector<Align>& align);

}  // namespace assay
