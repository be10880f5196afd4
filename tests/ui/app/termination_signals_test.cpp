// A termination signal closes the main window as its close button does, through the event loop.
#include "ui/app/termination_signals.h"

#include <gtest/gtest.h>

#include <QTest>
#include <csignal>

#include "ui/main/main_form_fixture.h"

namespace ui {
namespace {

class TerminationSignalsTest : public testing::MainFormFixture {
 protected:
  void SetUp() override {
    MainFormFixture::SetUp();
    CloseOnTerminationSignals(form.get());
  }
  // The test program ends on these signals again, as a test program should.
  void TearDown() override {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) std::signal(number, SIG_DFL);
  }
};

TEST_F(TerminationSignalsTest, SigtermClosesTheWindowAndWritesTheSettings) {
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !form->isVisible(); }));
  EXPECT_TRUE(QFileInfo::exists(SettingsFile()));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(TerminationSignalsTest, ATableWithDataAsksFirstAndNoKeepsTheWindow) {
  form->TableModel().Modify(
      [](core::DataTable& table) { table.SetCell(1, 1, QStringLiteral("0.5")); });
  boxes.answer = core::MessageAnswer::No;
  ASSERT_EQ(std::raise(SIGINT), 0);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !boxes.shown.empty(); }));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"退出");
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(QFileInfo::exists(SettingsFile()));
}

}  // namespace
}  // namespace ui
