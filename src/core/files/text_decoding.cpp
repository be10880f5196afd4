#include "core/files/text_decoding.h"

#include <QStringDecoder>
#include <array>
#include <optional>

namespace core {

namespace {

// The characters of Windows-1252's bytes 0x80-0x9F; its five unassigned bytes keep the C1
// control of the same number, as Windows itself decodes them.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString Windows1252(QByteArrayView bytes) {
  QString text(bytes.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    text[i] = (byte >= 0x80 && byte < 0xA0) ? QChar(kWindows1252High[byte - 0x80]) : QChar(byte);
  }
  return text;
}

// The text when every byte sequence is valid in the encoding (Qt's decoders flag overlong forms,
// surrogates in UTF-8 and unpaired surrogates in UTF-16).
std::optional<QString> Strictly(QStringConverter::Encoding encoding, QByteArrayView bytes) {
  QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
  QString text = decoder.decode(bytes);
  if (decoder.hasError()) return std::nullopt;
  return text;
}

// UTF-16 without a mark: mostly Latin text has a NUL in one byte of nearly every unit and almost
// never in the other, which no 8-bit text does.
std::optional<TextEncoding> Utf16ByPattern(QByteArrayView bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  qsizetype zeroEven = 0, zeroOdd = 0;
  const qsizetype units = bytes.size() / 2;
  for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
    zeroEven += bytes[i] == 0 ? 1 : 0;
    zeroOdd += bytes[i + 1] == 0 ? 1 : 0;
  }
  const auto most = [units](qsizetype zeros) { return zeros * 10 >= units * 4; };
  const auto few = [units](qsizetype zeros) { return zeros * 10 < units; };
  if (most(zeroOdd) && few(zeroEven)) return TextEncoding::Utf16Le;
  if (most(zeroEven) && few(zeroOdd)) return TextEncoding::Utf16Be;
  return std::nullopt;
}

std::optional<DecodedText> ByMark(QByteArrayView bytes) {
  struct Mark {
    QByteArrayView bytes;
    QStringConverter::Encoding converter;
    TextEncoding encoding;
  };
  static const Mark kMarks[] = {
      {"\xEF\xBB\xBF", QStringConverter::Utf8, TextEncoding::Utf8WithMark},
      {"\xFF\xFE", QStringConverter::Utf16LE, TextEncoding::Utf16Le},
      {"\xFE\xFF", QStringConverter::Utf16BE, TextEncoding::Utf16Be},
  };
  for (const Mark& mark : kMarks) {
    if (!bytes.startsWith(mark.bytes)) continue;
    const QByteArrayView rest = bytes.sliced(mark.bytes.size());
    // A mark over bytes that do not follow it is no mark: such a file falls to Windows-1252.
    if (const std::optional<QString> text = Strictly(mark.converter, rest)) {
      return DecodedText{*text, mark.encoding};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

QString WithPlainSpaces(QString text) {
  text.replace(QChar(0x00A0), u' ');
  text.replace(QChar(0x202F), u' ');
  return text;
}

DecodedText DecodeText(QByteArrayView bytes) {
  DecodedText decoded{QString(), TextEncoding::Windows1252};
  if (std::optional<DecodedText> marked = ByMark(bytes)) {
    decoded = std::move(*marked);
  } else if (std::optional<QString> utf8;
             !bytes.contains('\0') && (utf8 = Strictly(QStringConverter::Utf8, bytes))) {
    decoded = {std::move(*utf8), TextEncoding::Utf8};
  } else if (const std::optional<TextEncoding> utf16 = Utf16ByPattern(bytes)) {
    const auto converter =
        *utf16 == TextEncoding::Utf16Le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    if (std::optional<QString> text = Strictly(converter, bytes)) {
      decoded = {std::move(*text), *utf16};
    } else {
      decoded.Text = Windows1252(bytes);
    }
  } else {
    decoded.Text = Windows1252(bytes);
  }
  decoded.Text = WithPlainSpaces(std::move(decoded.Text));
  return decoded;
}

QString EncodingName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8:
      return QStringLiteral("UTF-8");
    case TextEncoding::Utf8WithMark:
      return QStringLiteral("UTF-8 (BOM)");
    case TextEncoding::Utf16Le:
      return QStringLiteral("UTF-16LE");
    case TextEncoding::Utf16Be:
      return QStringLiteral("UTF-16BE");
    case TextEncoding::Windows1252:
      return QStringLiteral("Windows-1252");
  }
  return QString();
}

}  // namespace core
