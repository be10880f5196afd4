#include "core/plot/image_properties.h"

#include <gtest/gtest.h>

#include "numeric/arithmetic_fault.h"

namespace core {
namespace {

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
  settings.XAutoScale = false;
  EXPECT_EQ(ApplyImagePropertyChoices(settings, ImagePropertyChoicesFor(settings)), settings);
}

TEST(ImagePropertiesTest, ManualRangesAreReadAndEveryChoiceIsTaken) {
  ImagePropertyChoices choices = ImagePropertyChoicesFor(AfterAFit());
  choices.XShowTransformed = false;
  choices.YShowTransformed = false;
  choices.XManual = true;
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
    ImagePropertyChoices choices = ImagePropertyChoicesFor(AfterAFit());
    choices.XManual = c.xManual;
    choices.YManual = c.yManual;
    const std::pair<const char*, QString*> edits[] = {
        {"XStart", &choices.XStart}, {"XEnd", &choices.XEnd}, {"XStep", &choices.XStep},
        {"YStart", &choices.YStart}, {"YEnd", &choices.YEnd}, {"YStep", &choices.YStep}};
    for (const auto& [name, edit] : edits) {
      if (std::string_view(name) == c.badEdit) *edit = QStringLiteral("abc");
    }
    const std::optional<Preferences> result = ApplyImagePropertyChoices(AfterAFit(), choices);
    EXPECT_EQ(result.has_value(), c.accepted)
        << c.badEdit << " x " << c.xManual << " y " << c.yManual;
    if (result) {
      // An automatic axis keeps the range of the last drawing.
      EXPECT_EQ(result->XStart, AfterAFit().XStart);
      EXPECT_EQ(result->YEnd, AfterAFit().YEnd);
    }
  }
}

struct RefusalCase {
  const char* name;
  bool xManual, yManual;
  const char *xStart, *xEnd, *xStep, *yStart, *yEnd, *yStep;
  const char* message;  // nothing when OK may take the choices
  int edit;
};

TEST(ImagePropertiesTest, RefusesManualRangesThatAreNotNumbersOrCannotBeDrawn) {
  const RefusalCase cases[] = {
      {"usable", true, true, "0", "10", "2", "0", "1", "0.25", nullptr, 0},
      {"automatic axes are not looked at", false, false, "a", "0", "0", "5", "5", "-1", nullptr, 0},
      {"X step 0", true, false, "0", "10", "0", "", "", "", "X轴的增量必须大于0", 2},
      {"X start above end", true, false, "10", "0", "2", "", "", "", "X轴的起始值必须小于结束值",
       0},
      {"Y start equal to end", false, true, "", "", "", "1", "1", "1", "Y轴的起始值必须小于结束值",
       3},
      {"Y negative step", true, true, "0", "10", "2", "0", "1", "-0.5", "Y轴的增量必须大于0", 5},
      {"X too many intervals", true, false, "0", "10", "1e-5", "", "", "",
       "X轴的增量太小: 从起始到结束最多1000个增量", 2},
      {"a range that overflows", true, false, "-1e308", "1e308", "1e307", "", "", "",
       "X轴的增量太小: 从起始到结束最多1000个增量", 2},
      {"X is looked at before Y", true, true, "0", "0", "1", "1", "0", "1",
       "X轴的起始值必须小于结束值", 0},
      // Text that is not a number takes precedence on either axis, with the dialog's own message.
      {"Y text and an X range", true, true, "5", "0", "1", "0", "1", "abc",
       "X或Y轴数值设置请使用数字格式", 5},
      {"X end not a number", true, false, "0", "", "1", "", "", "", "X或Y轴数值设置请使用数字格式",
       1},
  };
  for (const RefusalCase& c : cases) {
    ImagePropertyChoices choices;
    choices.XManual = c.xManual;
    choices.YManual = c.yManual;
    choices.XStart = QString::fromUtf8(c.xStart);
    choices.XEnd = QString::fromUtf8(c.xEnd);
    choices.XStep = QString::fromUtf8(c.xStep);
    choices.YStart = QString::fromUtf8(c.yStart);
    choices.YEnd = QString::fromUtf8(c.yEnd);
    choices.YStep = QString::fromUtf8(c.yStep);
    numeric::ClearFaultFlags();
    const std::optional<ImagePropertyRefusal> refusal = RefuseImagePropertyChoices(choices);
    EXPECT_FALSE(numeric::FaultFlagsRaised()) << c.name;
    if (c.message == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << c.name;
      EXPECT_TRUE(ApplyImagePropertyChoices(Preferences{}, choices).has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(refusal.has_value()) << c.name;
    EXPECT_EQ(refusal->message.toStdString(), c.message) << c.name;
    EXPECT_EQ(refusal->edit, c.edit) << c.name;
  }
}

}  // namespace
}  // namespace core
