#include "core/plot/tick_label_placement.h"

#include <gtest/gtest.h>

namespace core {
namespace {

constexpr int kHeight = 13;
constexpr QSize kGap(3, 0);  // a blank's width side by side, touching one above the other

// X labels on one row: each given by its left edge and width.
std::vector<QRect> Row(std::initializer_list<std::pair<int, int>> labels) {
  std::vector<QRect> boxes;
  for (const auto& [left, width] : labels) boxes.emplace_back(left, 100, width, kHeight);
  return boxes;
}

// Y labels in one column, right-aligned at x = 60: each given by its top and width.
std::vector<QRect> Column(std::initializer_list<std::pair<int, int>> labels) {
  std::vector<QRect> boxes;
  for (const auto& [top, width] : labels) boxes.emplace_back(60 - width, top, width, kHeight);
  return boxes;
}

struct PlacementCase {
  const char* name;
  std::vector<QRect> boxes;
  std::vector<QRect> obstacles;
  std::vector<bool> visible;
};

TEST(VisibleTickLabelsTest, LeavesOutTheLabelsInBetweenThatWouldCollide) {
  const PlacementCase cases[] = {
      {"far apart: all drawn", Row({{0, 10}, {50, 20}, {100, 20}}), {}, {true, true, true}},
      // A log10 axis in original values: "31.622777" ran into "100"; the last label stays.
      {"31.622777 touching 100",
       Row({{0, 6}, {90, 50}, {180, 12}, {270, 50}, {320, 18}}),
       {},
       {true, true, true, false, true}},
      {"1000 and 10000 touching: the gap is less than a blank",
       Row({{0, 6}, {100, 24}, {200, 24}, {226, 30}}),
       {},
       {true, true, false, true}},
      {"exactly a blank apart is enough", Row({{0, 24}, {27, 24}}), {}, {true, true}},
      {"a crowded run keeps every other label",
       Row({{0, 20}, {15, 20}, {30, 20}, {45, 20}, {60, 20}, {75, 20}, {90, 20}}),
       {},
       {true, false, true, false, true, false, true}},
      {"the one before the last gives way to the last",
       Row({{0, 20}, {40, 20}, {80, 20}, {95, 20}}),
       {},
       {true, true, false, true}},
      {"two labels on top of each other: the first stays",
       Row({{0, 30}, {10, 30}}),
       {},
       {true, false}},
      // A crowded Y axis: "316.227766" stood over "1000".
      {"316.227766 over 1000",
       Column({{300, 6}, {289, 60}, {278, 24}, {267, 60}, {256, 30}}),
       {},
       {true, false, true, false, true}},
      {"labels one above the other may touch",
       Column({{26, 20}, {13, 20}, {0, 20}}),
       {},
       {true, true, true}},
      {"labels without text take no room",
       Row({{0, 0}, {10, 20}, {20, 0}, {40, 20}}),
       {},
       {false, true, false, true}},
      {"a label on the X title is left out, and the next becomes the first",
       Row({{0, 20}, {60, 20}, {120, 20}}),
       {QRect(-10, 110, 40, 14)},
       {false, true, true}},
      {"a label on the Y title is left out",
       Column({{100, 20}, {50, 30}, {0, 20}}),
       {QRect(25, 40, 14, 40)},
       {true, false, true}},
      {"no labels", {}, {}, {}},
  };
  for (const PlacementCase& c : cases) {
    EXPECT_EQ(VisibleTickLabels(c.boxes, c.obstacles, kGap), c.visible) << c.name;
  }
}

}  // namespace
}  // namespace core
