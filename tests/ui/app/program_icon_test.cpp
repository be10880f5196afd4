#include "ui/app/program_icon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>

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

}  // namespace
}  // namespace ui
