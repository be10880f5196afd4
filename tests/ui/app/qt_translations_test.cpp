// Qt's own texts in the window speak Chinese once the program installs Qt's catalogue: the
// standard buttons of the message boxes and the context menu of the report.
#include "ui/app/qt_translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <memory>

#include "core/window/window_messages.h"
#include "ui/app/widget_message_boxes.h"
#include "ui/main/main_form.h"
#include "ui/when_modal.h"

namespace ui {
namespace {

class QtTranslationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    translator = InstallQtTranslations(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_zh_CN is missing (qt6-translations-l10n)";
  }
  void TearDown() override {
    QCoreApplication::removeTranslator(translator);
    delete translator;
  }

  // The button texts of the box that `show` opens, read while it is open; the box is answered
  // with its first button.
  static QStringList ButtonsOfTheBoxShownBy(const std::function<void()>& show) {
    QStringList texts;
    testing::WhenModal<QMessageBox>([&texts](QMessageBox& box) {
      for (QAbstractButton* button : box.buttons()) texts.append(button->text());
      box.buttons().first()->click();
    });
    show();
    return texts;
  }

  QTranslator* translator = nullptr;
};

TEST_F(QtTranslationsTest, MessageBoxButtonsReadInChinese) {
  QWidget parent;
  WidgetMessageBoxes boxes(&parent);
  const QStringList question =
      ButtonsOfTheBoxShownBy([&boxes] { boxes.Show(core::QuitQuestion()); });
  EXPECT_TRUE(question.contains(QStringLiteral("是(&Y)"))) << question.join(u' ').toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("否(&N)"))) << question.join(u' ').toStdString();
  const QStringList error =
      ButtonsOfTheBoxShownBy([&boxes] { boxes.Show(core::HelpOpenFailedMessage()); });
  EXPECT_EQ(error, QStringList{QStringLiteral("确定")});
}

TEST_F(QtTranslationsTest, TheReportsContextMenuReadsInChinese) {
  QTemporaryDir dir;
  const QString settings = dir.filePath(QStringLiteral("Preference.ini"));
  TMainForm form(core::PreferencesLocation{settings, settings});
  const std::unique_ptr<QMenu> menu(form.Memo1->createStandardContextMenu());
  QStringList captions;
  for (const QAction* action : menu->actions()) {
    if (!action->isSeparator()) captions.append(action->text().section(u'\t', 0, 0));
  }
  EXPECT_TRUE(captions.contains(QStringLiteral("复制(&C)"))) << captions.join(u' ').toStdString();
  EXPECT_TRUE(captions.contains(QStringLiteral("全选"))) << captions.join(u' ').toStdString();
  EXPECT_FALSE(captions.contains(QStringLiteral("&Copy")));
}

}  // namespace
}  // namespace ui
