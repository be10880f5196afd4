// The help command shows the help page in the program's own window, wherever the page is: beside
// the executable, or in the data folder of an installed program.
#include "ui/app/help_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>

#include "core/window/window_messages.h"
#include "ui/main/main_form_fixture.h"

namespace ui {
namespace {

// Copies the project's help folder (page and images) to `target`.
void CopyHelpTo(const QString& target) {
  const QDir source(QStringLiteral(KC_HELP_DIR));
  QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString file = files.next();
    const QString copy = QDir(target).filePath(source.relativeFilePath(file));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
    ASSERT_TRUE(QFile::copy(file, copy)) << copy.toStdString();
  }
}

class HelpWindowTest : public testing::MainFormFixture {
 protected:
  HelpWindow* OpenHelp() {
    form->Button5->click();
    return form->Help();
  }
};

TEST_F(HelpWindowTest, ThePageBesideTheProgramOpensInItsOwnWindowWithItsImages) {
  CopyHelpTo(Folder(QStringLiteral("bin/Help")));
  form->SetProgramFolder(Folder(QStringLiteral("bin")));
  HelpWindow* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isWindow());
  EXPECT_EQ(help->windowTitle(), u"Kalvora Calc 回归/拟合计算程序 - 使用说明");
  EXPECT_TRUE(help->Browser->toPlainText().contains(QStringLiteral("十种曲线类型")));

  QTextDocument* page = help->Browser->document();
  const QImage icon =
      page->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/kalvora-calc.png")))
          .value<QImage>();
  EXPECT_EQ(icon.size(), QSize(64, 64));
  const QImage window =
      page->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/curve_view.png")))
          .value<QImage>();
  EXPECT_EQ(window.size(), QSize(627, 425));

  // A second help command brings the same window back.
  help->close();
  EXPECT_EQ(OpenHelp(), help);
  EXPECT_TRUE(help->isVisible());
}

TEST_F(HelpWindowTest, ALinkOfTheContentsScrollsToItsSection) {
  CopyHelpTo(Folder(QStringLiteral("Help")));
  form->SetProgramFolder(m_dir.path());
  HelpWindow* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(help));
  QTextBrowser* browser = help->Browser;
  ASSERT_EQ(browser->verticalScrollBar()->value(), 0);

  QTextCursor link = browser->document()->find(QStringLiteral("快捷键与鼠标操作"));
  ASSERT_FALSE(link.isNull());
  link.setPosition(link.selectionStart() + 2);
  const QPoint inLink = browser->cursorRect(link).center();
  QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, inLink);
  EXPECT_EQ(browser->source().fragment(), u"keys");
  EXPECT_GT(browser->verticalScrollBar()->value(), 0);
}

TEST_F(HelpWindowTest, AnInstalledProgramFindsThePageInItsDataFolder) {
  CopyHelpTo(Folder(QStringLiteral("usr/share/kalvora-calc/Help")));
  ASSERT_TRUE(QDir().mkpath(Folder(QStringLiteral("usr/bin"))));
  form->SetProgramFolder(Folder(QStringLiteral("usr/bin")));
  HelpWindow* help = OpenHelp();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(help->Browser->source().toLocalFile(),
            Folder(QStringLiteral("usr/share/kalvora-calc/Help/Ostra_Readme.htm")));
}

TEST_F(HelpWindowTest, AMissingPageShowsTheThreeLineErrorAndNoWindow) {
  ASSERT_TRUE(QDir().mkpath(Folder(QStringLiteral("bin"))));
  form->SetProgramFolder(Folder(QStringLiteral("bin")));
  EXPECT_EQ(OpenHelp(), nullptr);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, core::HelpOpenFailedMessage().text);
}

}  // namespace
}  // namespace ui
