#include "ui/main/color_box.h"

#include <gtest/gtest.h>

#include <QTest>
#include <vector>

namespace ui {
namespace {

class ColorBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TColorBox::SetCustomColorChooser([this](QWidget*, const QColor& initial) {
      asked.push_back(initial);
      return answer;
    });
  }
  void TearDown() override { TColorBox::SetCustomColorChooser(nullptr); }

  std::vector<QColor> asked;
  std::optional<QColor> answer;
  TColorBox box;
};

TEST_F(ColorBoxTest, NamedColoursShowByNameOthersAsTheCustomItem) {
  const std::pair<core::TColor, const char*> cases[] =
      {
          {0x000000, "黑色"},        {0x0000FF, "红色"},   {0xFF0000, "蓝色"},
          {0x808080, "灰色"},        {0x00FF00, "亮绿色"}, {0x123456, "自定义..."},
          {0xFF00000F, "自定义..."},  // a value with a high byte survives unchanged
      };
  for (const auto& [color, name] : cases) {
    box.SetSelected(color);
    EXPECT_EQ(box.currentText().toStdString(), name) << std::hex << color;
    EXPECT_EQ(box.Selected(), color) << std::hex << color;
  }
}

TEST_F(ColorBoxTest, PickingANamedColourByKeyboard) {
  box.SetSelected(0x000000);  // first named colour, just after the custom item
  QTest::keyClick(&box, Qt::Key_Down);
  EXPECT_EQ(box.currentText().toStdString(), "栗色");
  EXPECT_EQ(box.Selected(), 0x000080u);
  EXPECT_TRUE(asked.empty());
}

TEST_F(ColorBoxTest, TheCustomItemAsksForAColourStartingFromTheCurrentOne) {
  box.SetSelected(0x0000FF);
  answer = QColor(0x12, 0x34, 0x56);
  QTest::keyClick(&box, Qt::Key_Home);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], QColor(255, 0, 0));
  EXPECT_EQ(box.currentIndex(), TColorBox::kCustomIndex);
  EXPECT_EQ(box.Selected(), 0x563412u);
}

TEST_F(ColorBoxTest, CancellingTheCustomColourKeepsThePreviousChoice) {
  box.SetSelected(0x808080);
  answer = std::nullopt;
  QTest::keyClick(&box, Qt::Key_Home);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(box.currentText().toStdString(), "灰色");
  EXPECT_EQ(box.Selected(), 0x808080u);
}

}  // namespace
}  // namespace ui
