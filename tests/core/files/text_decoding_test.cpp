// One decoding for every text we are given: the byte order mark, then UTF-8, then UTF-16 by its
// pattern, then Windows-1252; never a replacement character.
#include "core/files/text_decoding.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

QByteArray Utf16(const QString& text, bool littleEndian, bool mark) {
  QByteArray bytes;
  if (mark) bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
  for (const QChar c : text) {
    const char low = static_cast<char>(c.unicode() & 0xFF);
    const char high = static_cast<char>(c.unicode() >> 8);
    bytes.append(littleEndian ? low : high).append(littleEndian ? high : low);
  }
  return bytes;
}

TEST(TextDecodingTest, EachKindOfFileIsReadAsWhatItIs) {
  const QString plate = QStringLiteral("<>\t1\t2\r\nA\t0,512\t1.25\r\nProbe Ä\tµg\r\n");
  const struct {
    std::string name;
    QByteArray bytes;
    TextEncoding encoding;
    QString text;
  } cases[] = {
      {"UTF-8", plate.toUtf8(), TextEncoding::Utf8, plate},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" + plate.toUtf8(), TextEncoding::Utf8WithMark, plate},
      {"UTF-16 LE with its mark", Utf16(plate, true, true), TextEncoding::Utf16Le, plate},
      {"UTF-16 BE with its mark", Utf16(plate, false, true), TextEncoding::Utf16Be, plate},
      {"UTF-16 LE without a mark", Utf16(plate, true, false), TextEncoding::Utf16Le, plate},
      {"UTF-16 BE without a mark", Utf16(plate, false, false), TextEncoding::Utf16Be, plate},
      {"Windows-1252", "Probe \xC4\t\x80 5\r\n", TextEncoding::Windows1252,
       QStringLiteral("Probe Ä\t€ 5\r\n")},
      {"an unassigned Windows-1252 byte", "a\x81z", TextEncoding::Windows1252,
       QString::fromUtf16(u"a\u0081z")},
      {"a UTF-8 mark over bytes that are not UTF-8", "\xEF\xBB\xBF\xC4", TextEncoding::Windows1252,
       QStringLiteral("ï»¿Ä")},
      {"an overlong UTF-8 form", "\xC0\xAF", TextEncoding::Windows1252, QStringLiteral("À¯")},
      {"nothing", QByteArray(), TextEncoding::Utf8, QString()},
  };
  for (const auto& c : cases) {
    const DecodedText decoded = DecodeText(c.bytes);
    EXPECT_EQ(decoded.Encoding, c.encoding) << c.name;
    EXPECT_EQ(decoded.Text, c.text) << c.name;
    EXPECT_FALSE(decoded.Text.contains(QChar::ReplacementCharacter)) << c.name;
  }
}

TEST(TextDecodingTest, NamesThatDifferInAByteStayDistinct) {
  const DecodedText a = DecodeText("Probe \xC4\n");
  const DecodedText o = DecodeText("Probe \xD6\n");
  EXPECT_NE(a.Text, o.Text);
  EXPECT_EQ(o.Text, QStringLiteral("Probe Ö\n"));
}

TEST(TextDecodingTest, NoBreakSpacesArePlainSpaces) {
  EXPECT_EQ(DecodeText("0.5\xC2\xA0\t1\xE2\x80\xAF"
                       "000")
                .Text,
            QStringLiteral("0.5 \t1 000"));
  EXPECT_EQ(DecodeText("0,5\xA0").Text, QStringLiteral("0,5 "));
}

}  // namespace
}  // namespace core
