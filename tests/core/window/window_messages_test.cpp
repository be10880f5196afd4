#include "core/window/window_messages.h"

#include <gtest/gtest.h>

#include <QStringList>

#include "core/recording_message_boxes.h"
#include "core/settings/program_version.h"

namespace core {
namespace {

TEST(MayCloseWindowTest, AsksOnlyWhenTheTableHoldsData) {
  testing::RecordingMessageBoxes boxes;
  DataTable table;
  table.SetCell(DataTable::kXColumn, 4, QStringLiteral("   "));
  EXPECT_TRUE(MayCloseWindow(table, boxes));
  EXPECT_TRUE(boxes.shown.empty());

  table.SetCell(DataTable::kYColumn, 9, QStringLiteral("x"));
  boxes.answer = MessageAnswer::No;
  EXPECT_FALSE(MayCloseWindow(table, boxes));
  boxes.answer = MessageAnswer::Yes;
  EXPECT_TRUE(MayCloseWindow(table, boxes));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].caption, u"退出");
  EXPECT_EQ(boxes.shown[0].text, u"您确定您真的要退出Kalvora计算程序吗?");
  EXPECT_EQ(boxes.shown[0].icon, MessageIcon::Question);
  EXPECT_EQ(boxes.shown[0].buttons, MessageButtons::YesNo);
}

TEST(WindowMessagesTest, HelpPathAndFailureText) {
  EXPECT_EQ(HelpFilePath(QStringLiteral("/opt/kc")), u"/opt/kc/Help/Ostra_Readme.htm");
  const Message failure = HelpOpenFailedMessage();
  EXPECT_EQ(failure.caption, u"错误");
  EXPECT_EQ(failure.icon, MessageIcon::Error);
  EXPECT_EQ(failure.text.split(u'\r'),
            (QStringList{"打开帮助文件时出现错误. ",
                         "请检查帮助文件是否存在, HTM文件是否有关联的应用程序, 等等.",
                         "帮助文件应该在该程序文件所在文件夹下的\\Help子文件夹中, "
                         "名字为Ostra_Readme.htm    "}));
}

TEST(WindowMessagesTest, AboutBoxHasNoIconAndOpensWithTheTitleLine) {
  const Message about = AboutMessage();
  EXPECT_EQ(about.caption, u"About");
  EXPECT_EQ(about.icon, MessageIcon::None);
  EXPECT_EQ(about.buttons, MessageButtons::Ok);
  const QStringList lines = about.text.split(QStringLiteral("\r\n"));
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], u"          Kalvora 计 算 程 序");
  EXPECT_EQ(lines[1], u"");
  EXPECT_TRUE(about.text.contains(QStringLiteral("the Kalvora Calc developers")));
}

TEST(WindowMessagesTest, AboutBoxShowsTheProgramVersion) {
  ASSERT_FALSE(ProgramVersion().isEmpty());
  EXPECT_TRUE(AboutMessage()
                  .text.split(QStringLiteral("\r\n"))
                  .contains(QStringLiteral("版本: v ") + ProgramVersion()));
}

}  // namespace
}  // namespace core
