#include "app/core/image_properties.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Sets just the two ranges; all other fields keep the defaults of Preferences, which some tests
// below rely on. Each call returns a fresh copy, so it also serves as the unchanged reference.
Preferences AfterAFit() {
  Preferences settings;
  settings.XStart = 0;
  settings.XEnd = 10;
  settings.XStep = 2;
  settings.YStart = 0.35;
  settings.YEnd = 0.55;
  settings.YStep = 0.05;
  return settings;
}

TEST(ImagePropertiesTest, ChoicesStartFromTheSettings) {
  Preferences settings = AfterAFit();
  settings.XShowTransformed = false;
  settings.YAutoScale = false;
  settings.YPlotGrid = false;
  settings.GridColor = 0x808080;
  settings.ValColor = 0xFF0000;
  settings.XStep = 1e-7;
  // Manual is the inverse of the AutoScale setting. Fields left alone above, such as
  // YShowTransformed and FrameColor, show that the defaults pass through as well.
  const ImagePropertyChoices choices = ImagePropertyChoicesFor(settings);
  EXPECT_FALSE(choices.XShowTransformed);
  EXPECT_TRUE(choices.YShowTransformed);
  EXPECT_FALSE(choices.XManual);
  EXPECT_TRUE(choices.YManual);
  EXPECT_EQ(choices.XStart, QStringLiteral("0"));
  EXPECT_EQ(choices.XEnd, QStringLiteral("10"));
  EXPECT_EQ(choices.XStep, QStringLiteral("1E-7"));
  EXPECT_EQ(choices.YStart, QStringLiteral("0.35"));
  EXPECT_EQ(choices.YStep, QStringLiteral("0.05"));
  EXPECT_TRUE(choices.XPlotGrid);
  EXPECT_FALSE(choices.YPlotGrid);
  EXPECT_EQ(choices.FrameColor, 0u);
  EXPECT_EQ(choices.GridColor, 0x808080u);
  EXPECT_EQ(choices.CurveColor, 255u);
  EXPECT_EQ(choices.PointColor, 255u);
  EXPECT_EQ(choices.ValColor, 0xFF0000u);
}

TEST(ImagePropertiesTest, UnchangedChoicesGiveTheSameSettings) {
  Preferences settings = AfterAFit();
  // Makes the X range go through its text and back. The comparison is exact, so the text must read
  // back to the same doubles; an empty result would fail too.
  settings.XAutoScale = false;
  EXPECT_EQ(ApplyImagePropertyChoices(settings, ImagePropertyChoicesFor(settings)), settings);
}

TEST(ImagePropertiesTest, ManualRangesAreReadAndEveryChoiceIsTaken) {
  ImagePropertyChoices choices = ImagePropertyChoicesFor(AfterAFit());
  choices.XShowTransformed = false;
  choices.YShowTransformed = false;
  choices.XManual = true;
  // The texts vary in form on purpose: surrounding blanks, an exponent and a missing leading zero
  // must all be read.
  choices.XStart = QStringLiteral(" -1 ");
  choices.XEnd = QStringLiteral("1e1");
  choices.XStep = QStringLiteral("2.5");
  choices.YManual = true;
  choices.YStart = QStringLiteral("0");
  choices.YEnd = QStringLiteral("1");
  choices.YStep = QStringLiteral(".25");
  choices.XPlotGrid = false;
  choices.YPlotGrid = false;
  choices.FrameColor = 1;
  choices.GridColor = 2;
  choices.CurveColor = 3;
  choices.PointColor = 4;
  choices.ValColor = 5;
  const std::optional<Preferences> result = ApplyImagePropertyChoices(AfterAFit(), choices);
  ASSERT_TRUE(result.has_value());
  // Built from the same starting settings with every changed field set, so a choice that is not
  // carried over makes the comparison fail.
  Preferences expected = AfterAFit();
  expected.XShowTransformed = false;
  expected.YShowTransformed = false;
  expected.XAutoScale = false;
  expected.XStart = -1;
  expected.XEnd = 10;
  expected.XStep = 2.5;
  expected.YAutoScale = false;
  expected.YStart = 0;
  expected.YEnd = 1;
  expected.YStep = 0.25;
  expected.XPlotGrid = false;
  expected.YPlotGrid = false;
  expected.FrameColor = 1;
  expected.GridColor = 2;
  expected.CurveColor = 3;
  expected.PointColor = 4;
  expected.ValColor = 5;
  EXPECT_EQ(*result, expected);
}

TEST(ImagePropertiesTest, OnlyTheEditsOfAManualAxisMustBeNumbers) {
  struct Case {
    bool xManual, yManual;
    const char* badEdit;  // which edit holds "abc"
    bool accepted;
  };
  const Case cases[] = {
      {true, false, "XStart", false}, {true, false, "XStep", false},  {false, true, "YEnd", false},
      {true, true, "YStep", false},   {false, false, "XStart", true}, {false, true, "XEnd", true},
      {true, false, "YStart", true},
  };
  for (const Case& c : cases) {
    // All six edits start out as valid numbers, so the single bad one decides the outcome.
    ImagePropertyChoices choices = ImagePropertyChoicesFor(AfterAFit());
    choices.XManual = c.xManual;
    choices.YManual = c.yManual;
    // Maps the names in the table to pointers into this choices object, so writing through a
    // pointer changes the edit itself.
    const std::pair<const char*, QString*> edits[] = {
        {"XStart", &choices.XStart}, {"XEnd", &choices.XEnd}, {"XStep", &choices.XStep},
        {"YStart", &choices.YStart}, {"YEnd", &choices.YEnd}, {"YStep", &choices.YStep}};
    for (const auto& [name, edit] : edits) {
      // The string_view makes this a comparison of characters; two const char pointers would
      // compare by address.
      if (std::string_view(name) == c.badEdit) *edit = QStringLiteral("abc");
    }
    const std::optional<Preferences> result = ApplyImagePropertyChoices(AfterAFit(), choices);
    EXPECT_EQ(result.has_value(), c.accepted)
        << c.badEdit << " x " << c.xManual << " y " << c.yManual;
    // XStart and YEnd match the start settings in every accepted row: either the axis is
    // automatic, or its text was left unchanged.
    if (result) {
      // An automatic axis keeps the range of the last drawing.
      EXPECT_EQ(result->XStart, AfterAFit().XStart);
      EXPECT_EQ(result->YEnd, AfterAFit().YEnd);
    }
  }
}

}  // namespace
}  // namespace core
