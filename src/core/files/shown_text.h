// Text from outside (a label of a layout, a sample's name, a file's name) as the reports and
// messages show it: every control character (C0, DEL, C1; a terminal's escape sequences start
// with one) as \xHH, so that a name can neither move the cursor, recolour or clear a terminal nor
// forge a line of a report. Any other text is shown as it is.
#pragma once

#include <QByteArrayView>
#include <QString>

namespace core {

QString ShownText(const QString& text);

// A file name as the file system holds it (local 8-bit bytes): valid UTF-8 decoded, each byte
// that is not part of a valid UTF-8 sequence as \xHH, then shown as ShownText shows text.
QString ShownFileName(QByteArrayView localName);

}  // namespace core
