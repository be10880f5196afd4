// Names from outside are shown without their control characters acting, and file names that are
// not UTF-8 are shown byte by byte where they are not.
#include "core/files/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace core {
namespace {

TEST(ShownTextTest, ControlCharactersAreEscapedAndEverythingElseStays) {
  const struct {
    QString text;
    std::string shown;
  } cases[] = {
      {QStringLiteral("Probe Ä 样品"), "Probe Ä 样品"},
      {QStringLiteral("\x1B[2J\x1B]0;owned\x07"), "\\x1B[2J\\x1B]0;owned\\x07"},
      {QStringLiteral("two\nlines\tand\r"), "two\\x0Alines\\x09and\\x0D"},
      {QString(QChar(0x9B)) + QStringLiteral("31m") + QChar(0x7F), "\\x9B31m\\x7F"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownText(c.text).toStdString(), c.shown);
}

TEST(ShownTextTest, FileNamesShowEachUndecodableByte) {
  const struct {
    QByteArray name;
    std::string shown;
  } cases[] = {
      {"day1/plate_ok.csv", "day1/plate_ok.csv"},
      {"day1/plate\xC3\xA9.csv", "day1/plateé.csv"},
      {"day1/plate\xE9.csv", "day1/plate\\xE9.csv"},
      {"\xC0\xAF-\xED\xA0\x80-\xF4\x90\x80\x80", "\\xC0\\xAF-\\xED\\xA0\\x80-\\xF4\\x90\\x80\\x80"},
      {"cut\xE6\x97", "cut\\xE6\\x97"},
      {"esc\x1B", "esc\\x1B"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownFileName(c.name).toStdString(), c.shown);
}

}  // namespace
}  // namespace core
