#include "core/files/shown_text.h"

#include <algorithm>

namespace core {

namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); }

void AppendEscaped(QString& text, unsigned value) {
  text += QStringLiteral("\\x") + QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

// The length of the valid UTF-8 sequence at `at` (1 to 4 bytes; no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when the byte there starts none.
int SequenceLength(QByteArrayView bytes, qsizetype at) {
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned lead = byte(at);
  if (lead < 0x80) return 1;
  int length = 0;
  unsigned low = 0x80, high = 0xBF;  // the second byte's range
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > bytes.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (int i = 2; i < length; ++i) {
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

QString ShownText(const QString& text) {
  if (std::none_of(text.begin(), text.end(), [](QChar c) { return IsControl(c.unicode()); }))
    return text;
  QString shown;
  shown.reserve(text.size() + 8);
  for (const QChar c : text) {
    if (IsControl(c.unicode())) {
      AppendEscaped(shown, c.unicode());
    } else {
      shown += c;
    }
  }
  return shown;
}

QString ShownFileName(QByteArrayView localName) {
  QString shown;
  qsizetype run = 0;  // the start of the valid sequences not yet shown, decoded as one
  const auto showRun = [&](qsizetype end) {
    if (end > run) shown += ShownText(QString::fromUtf8(localName.sliced(run, end - run)));
  };
  for (qsizetype at = 0; at < localName.size();) {
    const int length = SequenceLength(localName, at);
    if (length == 0) {
      showRun(at);
      AppendEscaped(shown, static_cast<unsigned char>(localName[at]));
      run = ++at;
      continue;
    }
    at += length;
  }
  showRun(localName.size());
  return shown;
}

}  // namespace core
