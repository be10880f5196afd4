// The background box after a plate import: the blank mean written as the results window writes
// numbers, the whole value behind it until the user types into the box.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "core/table/data_preparation.h"
#include "ui/main/main_form_fixture.h"
#include "workbench/plate/example_plate.h"

namespace ui {
namespace {

using BackgroundBoxTest = testing::MainFormFixture;

TEST_F(BackgroundBoxTest, TheBlankMeanIsShownShortAndKeptWholeUntilTyped) {
  const double mean = (0.0372 + 0.0380) / 2;
  ASSERT_TRUE(form->Controller().ImportPlate(workbench::testing::ExamplePlate().Read(), true));
  EXPECT_EQ(form->Edit4->text(), u"0.0376");
  EXPECT_TRUE(form->CheckBox3->isChecked());
  EXPECT_EQ(core::BackgroundValue(form->State().Inputs), mean);

  form->Edit4->setFocus();
  form->Edit4->end(false);
  QTest::keyClick(form->Edit4, Qt::Key_5);
  EXPECT_EQ(form->State().Inputs.BackgroundText, u"0.03765");
  EXPECT_FALSE(form->State().Inputs.BackgroundExact);
  EXPECT_EQ(core::BackgroundValue(form->State().Inputs), 0.03765);
}

}  // namespace
}  // namespace ui
