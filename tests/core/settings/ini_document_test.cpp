#include "core/settings/ini_document.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(IniDocumentTest, ReadsTheFirstMatchingKeyOfTheFirstMatchingSection) {
  const IniDocument file(
      "top=0\n"
      "[A]\n"
      " ; key=commented\n"
      "  Key = ' spaced '  \n"
      "key=second\n"
      "[B]\n"
      "Other=\"\n"
      "[a]\n"
      "Late=1\n");
  EXPECT_EQ(file.Value("a", "KEY"), QByteArray(" spaced "));
  EXPECT_EQ(file.Value("B", "Other"), QByteArray("\""));
  EXPECT_EQ(file.Value("A", "Late"), std::nullopt);
  EXPECT_EQ(file.Value("A", "top"), std::nullopt);
  EXPECT_EQ(file.Value("C", "Key"), std::nullopt);
  // The first section of the name, its settings only (no comment), spelled as written.
  EXPECT_EQ(file.Keys("a"), (std::vector<QByteArray>{"Key", "key"}));
  EXPECT_TRUE(file.Keys("C").empty());
}

TEST(IniDocumentTest, WritingChangesOnlyTheKeysLine) {
  const QByteArray original =
      "\xEF\xBB\xBF[A]\r\n"
      "\xC4\xFA\xBA\xC3=\xCA\xC0\xBD\xE7\n"  // a GBK comment-like line stays byte for byte
      "Key=1\r"
      "[B]";
  IniDocument file(original);
  file.SetValue("a", "key", "22");
  EXPECT_EQ(file.Content(),
            QByteArray("\xEF\xBB\xBF[A]\r\n\xC4\xFA\xBA\xC3=\xCA\xC0\xBD\xE7\nKey=22\r[B]"));
  EXPECT_EQ(file.Value("A", "Key"), QByteArray("22"));
}

TEST(IniDocumentTest, NewKeysFollowTheSectionsLastSettingAndTheFirstLineEnd) {
  IniDocument file(
      "[A]\n"
      "One=1\n"
      "\n"
      "; about B\n"
      "[B]\r\n"
      "Two=2");
  file.SetValue("A", "Three", "3");
  file.SetValue("B", "Four", "4");
  file.SetValue("C", "Five", "5");
  EXPECT_EQ(file.Content().toStdString(),
            "[A]\nOne=1\nThree=3\n\n; about B\n[B]\r\nTwo=2\nFour=4\n\n[C]\nFive=5\n");
}

TEST(IniDocumentTest, AnEmptyTextGetsCrLfLines) {
  IniDocument file;
  file.SetValue("A", "Key", "1");
  file.SetValue("B", "Key", "2");
  EXPECT_EQ(file.Content().toStdString(), "[A]\r\nKey=1\r\n\r\n[B]\r\nKey=2\r\n");
}

}  // namespace
}  // namespace core
