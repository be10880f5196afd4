// The one decoding of every text a user gives us (tables, samples, layouts, plates, reader
// exports, work files), so that a file reads the same through every path:
//   1. a byte order mark decides (UTF-8, UTF-16 LE or BE), and is dropped;
//   2. else valid UTF-8 without NUL bytes is UTF-8;
//   3. else text whose NUL bytes sit at the odd (or even) offsets is UTF-16 LE (or BE), the
//      form a reader's "Unicode text" export takes without its mark;
//   4. else Windows-1252, which gives every byte a character of its own.
// No step ever yields U+FFFD, so distinct names stay distinct whatever the encoding. No-break
// spaces become plain spaces, since they stand between and around numbers in exported tables.
// Line endings are left as they are (CR, LF and CR LF all occur).
#pragma once

#include <QByteArrayView>
#include <QString>

namespace core {

enum class TextEncoding { Utf8, Utf8WithMark, Utf16Le, Utf16Be, Windows1252 };

struct DecodedText {
  QString Text;  // without the byte order mark
  TextEncoding Encoding = TextEncoding::Utf8;
};

DecodedText DecodeText(QByteArrayView bytes);

// The text with its no-break spaces (U+00A0, U+202F) as plain spaces, as DecodeText gives it: for
// text that comes another way, such as a paste.
QString WithPlainSpaces(QString text);

// "UTF-8", "UTF-16LE", …, for messages and listings.
QString EncodingName(TextEncoding encoding);

}  // namespace core
