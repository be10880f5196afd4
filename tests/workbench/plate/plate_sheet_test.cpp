// The import dialog's plate: a plate read from text takes its format and the other grid keeps
// its wells by name; typed cells read as the pasted text decided (decimal commas); the cells
// that a smaller plate has no room for are counted before they are dropped.
#include "workbench/plate/plate_sheet.h"

#include <gtest/gtest.h>

namespace workbench {
namespace {

plate::PlateCells CellsOf(const QString& text) {
  const plate::PlateRead<plate::PlateCells> read = plate::ReadPlateCells(text);
  EXPECT_TRUE(read.Value) << read.Error.Message().toStdString();
  return read.Value.value_or(plate::PlateCells{});
}

TEST(PlateSheet, APastedPlateBringsItsFormatAndTheLayoutKeepsItsWells) {
  PlateSheet sheet;
  EXPECT_EQ(sheet.Format(), plate::kPlate96);
  EXPECT_FALSE(sheet.HasResponses() || sheet.HasLabels());
  sheet.SetLabel(plate::WellIndex(plate::kPlate96, {7, 11}), QStringLiteral(" S1 "));
  EXPECT_EQ(sheet.Layout().Labels[95], u"S1");

  // A 384-well reader's export, as one line per well.
  sheet.SetResponses(CellsOf(QStringLiteral("A1;0,5\nP24;1,5\n")));
  EXPECT_EQ(sheet.Format(), plate::kPlate384);
  EXPECT_EQ(sheet.Layout().Labels[plate::WellIndex(plate::kPlate384, {7, 11})], u"S1");
  EXPECT_EQ(sheet.Layout().Labels.size(), 384u);
  const plate::PlateGrid grid = sheet.Grid();
  EXPECT_EQ(grid.Mark, core::DecimalMark::Comma);
  EXPECT_EQ(grid.Values[plate::WellIndex(plate::kPlate384, {15, 23})], 1.5);
  // Where a cell stood in the pasted text means nothing once it can be typed over.
  EXPECT_EQ(grid.Cells.Places[0].Line, 0);

  // Back to 96 wells: P24 and nothing else has no place there.
  EXPECT_EQ(sheet.ResponsesOutside(plate::kPlate96), 1);
  EXPECT_EQ(sheet.LabelsOutside(plate::kPlate96), 0);
  sheet.SetFormat(plate::kPlate96);
  EXPECT_EQ(sheet.Responses().Texts.size(), 96u);
  EXPECT_EQ(sheet.Responses().Texts[0], u"0,5");
  EXPECT_EQ(sheet.Layout().Labels[95], u"S1");
  EXPECT_EQ(sheet.ResponsesOutside(plate::kPlate384) + sheet.LabelsOutside(plate::kPlate384), 0);
  EXPECT_EQ(sheet.Wells().size(), 96u);
  EXPECT_EQ(sheet.Wells().back(), (plate::Well{7, 11}));
}

TEST(PlateSheet, TypedCellsReadAsThePastedTextDecided) {
  PlateSheet sheet;
  sheet.SetResponse(0, QStringLiteral("0,25"));
  EXPECT_EQ(sheet.Grid().Values[0], 0.25);  // no decimal point anywhere, cells between TABs
  sheet.SetResponse(1, QStringLiteral("1.5"));
  EXPECT_FALSE(sheet.Grid().Values[0]);  // a decimal point now says what a comma is not
  EXPECT_EQ(sheet.Grid().Values[1], 1.5);

  QStringList rows;
  for (int r = 0; r < 8; ++r) rows << QStringLiteral("0.1,0.2");
  sheet.SetResponses(CellsOf(rows.join(u'\n')));
  sheet.SetResponse(2, QStringLiteral("0,3"));
  EXPECT_FALSE(sheet.Grid().Values[2]);  // a comma-separated file has no decimal commas
}

TEST(PlateSheet, ALayoutReadFromTextReplacesTheLayoutOnly) {
  PlateSheet sheet;
  sheet.SetResponse(5, QStringLiteral("1"));
  const plate::PlateRead<plate::PlateLayout> layout =
      plate::ReadPlateLayout(QStringLiteral("A1\tS1\nA2\tS1\n"));
  ASSERT_TRUE(layout.Value);
  sheet.SetLayout(*layout.Value);
  EXPECT_EQ(sheet.Layout().Labels[1], u"S1");
  EXPECT_EQ(sheet.Responses().Texts[5], u"1");
  EXPECT_EQ(sheet.Label({{0, 0}, {1, 0}}, QStringLiteral("S2"), {}), (QStringList{"S2", "S3"}));
  sheet.ClearLabels({{0, 0}, {0, 1}});
  sheet.ClearResponses({{0, 5}});
  EXPECT_EQ(sheet.Layout().Labels[0], QString());
  EXPECT_EQ(sheet.Layout().Labels[plate::WellIndex(plate::kPlate96, {1, 0})], u"S3");
  EXPECT_FALSE(sheet.HasResponses());
}

}  // namespace
}  // namespace workbench
