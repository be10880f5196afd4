#include "ui/app/program_icon.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "ui/app/program_start.h"

namespace ui {
namespace {

// The window's icon holds every PNG size drawn from the SVG, each the size it claims.
TEST(ProgramIconTest, EverySizeIsBuiltIn) {
  const QIcon icon = ProgramIcon();
  QList<QSize> sizes = icon.availableSizes();
  std::sort(sizes.begin(), sizes.end(),
            [](const QSize& a, const QSize& b) { return a.width() < b.width(); });
  EXPECT_EQ(sizes, (QList<QSize>{
                       {16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}}));
  const QImage small = icon.pixmap(QSize(16, 16)).toImage();
  EXPECT_EQ(small.size(), QSize(16, 16));
  EXPECT_TRUE(small.hasAlphaChannel());
  EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);    // the rounded corner is transparent
  EXPECT_GT(qAlpha(small.pixel(8, 8)), 200);  // the plate is not
}

// The first paint does without the icon; the application, and so every window, has it next.
TEST(ProgramIconTest, TheWindowsGetItOnceTheMainWindowHasBeenPainted) {
  QApplication::setWindowIcon(QIcon());
  QWidget window;
  window.resize(200, 100);
  GiveIconAfterFirstPaint(window);
  window.show();
  EXPECT_TRUE(QApplication::windowIcon().isNull());
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int i = 0; i < 100 && QApplication::windowIcon().isNull(); ++i) QTest::qWait(10);
  EXPECT_EQ(QApplication::windowIcon().availableSizes().size(), 7);
  EXPECT_EQ(window.windowIcon().availableSizes().size(), 7);
  QApplication::setWindowIcon(QIcon());
}

}  // namespace
}  // namespace ui
