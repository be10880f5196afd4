#include "workbench/window_place.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

TEST(WindowPlaceTest, APlaceReadsBackFromItsText) {
  const WindowPlace place{QSize(1300, 690), {{200, 340}, {700, 560}, {385, 0, 12}}};
  EXPECT_EQ(PlaceText(place), QByteArray("1300,690;200,340;700,560;385,0,12"));
  EXPECT_EQ(ReadPlace(PlaceText(place)), place);
  EXPECT_EQ(ReadPlace("640, 480"), (WindowPlace{QSize(640, 480), {}}));
  for (const char* text : {"", "1300", "1300,690,3", "0,690", "1300,690;-5,2", "1300,690;a,b",
                           "1300,690;;", "1300,999999"}) {
    EXPECT_EQ(ReadPlace(text), std::nullopt) << text;
  }
}

TEST(WindowPlaceTest, KeysNameTheWindowAndTheScreenSize) {
  EXPECT_EQ(PlaceKey(QStringLiteral("ResultsWindow"), QSize(1366, 768)), u"ResultsWindow.1366x768");
  EXPECT_TRUE(IsPlaceKey(QStringLiteral("PlateDialog.1920x1080")));
  for (const char* key : {"ReLimit", "PlateLayoutFile", "Results.Window.1x1", "Window.1366"})
    EXPECT_FALSE(IsPlaceKey(QString::fromLatin1(key))) << key;
}

struct OpeningCase {
  QSize wanted, minimum, available;
  std::optional<QSize> remembered;
  QSize opens;
};

// Held within 98 % of the screen's width and 90 % of its height, never below the minimum.
TEST(WindowPlaceTest, AWindowOpensWithinItsScreen) {
  const OpeningCase cases[] = {
      {{1300, 900}, {600, 400}, {1366, 768}, std::nullopt, {1300, 691}},
      {{1300, 900}, {600, 400}, {1920, 1080}, std::nullopt, {1300, 900}},
      {{1300, 900}, {600, 400}, {1366, 768}, QSize(1000, 600), {1000, 600}},
      {{1300, 900}, {600, 400}, {1366, 768}, QSize(1900, 1000), {1338, 691}},  // a larger screen's
      {{1300, 900}, {600, 400}, {800, 600}, std::nullopt, {784, 540}},
      {{1300, 900}, {900, 700}, {800, 600}, std::nullopt, {900, 700}},
  };
  for (const OpeningCase& c : cases) {
    std::optional<WindowPlace> place;
    if (c.remembered) place = WindowPlace{*c.remembered, {}};
    EXPECT_EQ(OpeningSize(c.wanted, c.minimum, c.available, place), c.opens) << c.available.width();
  }
}

}  // namespace
}  // namespace workbench
