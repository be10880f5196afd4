// The manual page of kalvora-calc-cli describes the options that its --help lists, no more and no
// fewer, so that the two cannot drift apart without a test saying so.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <set>
#include <string>

#include "program_run.h"

namespace install {
namespace {

std::set<std::string> LongOptions(const QString& text) {
  static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z0-9-]*"));
  std::set<std::string> options;
  for (const QRegularExpressionMatch& match : option.globalMatch(text)) {
    options.insert(match.captured().toStdString());
  }
  return options;
}

// The options that the page describes: those named in the tag line of an entry (.TP, .TQ).
std::set<std::string> DescribedOptions(const QString& page) {
  std::set<std::string> options;
  const QStringList lines = page.split(u'\n');
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i] != u".TP" && lines[i] != u".TQ") continue;
    static const QRegularExpression fontChange(QStringLiteral("\\\\f[BIRP]"));
    QString tag = lines[i + 1];
    tag.remove(fontChange).replace(QStringLiteral("\\-"), QStringLiteral("-"));
    options.merge(LongOptions(tag));
  }
  return options;
}

QString ManualPage() {
  QFile page(QStringLiteral(KC_CLI_MANUAL_PAGE));
  EXPECT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text)) << KC_CLI_MANUAL_PAGE;
  return QString::fromUtf8(page.readAll());
}

TEST(ManualPageTest, DescribesTheOptionsOfTheHelpAndNoOthers) {
  const testing::ProgramRun help =
      testing::RunProgram(QStringLiteral(KC_CLI_PROGRAM), {QStringLiteral("--help")});
  ASSERT_EQ(help.exitCode, 0);
  const std::set<std::string> listed = LongOptions(help.out);
  ASSERT_GE(listed.size(), 15u);
  EXPECT_TRUE(listed.count("--version"));
  const std::set<std::string> described = DescribedOptions(ManualPage());
  for (const std::string& option : listed) {
    EXPECT_TRUE(described.count(option)) << option << " is in --help but not in the manual page";
  }
  for (const std::string& option : described) {
    EXPECT_TRUE(listed.count(option)) << option << " is in the manual page but not in --help";
  }
}

TEST(ManualPageTest, DescribesTheEndOfOptionsAndTheShortHelp) {
  const QString page = ManualPage();
  EXPECT_TRUE(page.contains(QStringLiteral(".TP\n.B \\-\\-\n")));
  EXPECT_TRUE(page.contains(QStringLiteral(".BR \\-\\-help \", \" \\-h\n")));
}

}  // namespace
}  // namespace install
