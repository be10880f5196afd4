// A plate sorted by its layout: the rejections that name a well, level or QC; the standards'
// data table reading back the same doubles; the blank mean as the background.
#include "plate/run/plate_contents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/table/data_preparation.h"
#include "core/window/float_text.h"

namespace plate {
namespace {

using Wells = std::vector<std::pair<const char*, const char*>>;

// One well per line: the plate text form that lists only what a test needs.
QString WellList(const Wells& wells) {
  QString text;
  for (const auto& [well, cell] : wells) text += QStringLiteral("%1;%2\n").arg(well, cell);
  return text;
}

PlateTables Tables() {
  PlateTables tables;
  tables.Standards = {{1, 100}, {2, 10}, {3, 1}};
  tables.QcNominals = {{QStringLiteral("QLow"), 2}};
  tables.Dilutions = {{QStringLiteral("U1"), 5}, {QStringLiteral("QLow"), 2}};
  return tables;
}

PlateRead<PlateContents> Build(const Wells& grid, const Wells& layout) {
  const PlateRead<PlateGrid> g = ReadPlateGrid(WellList(grid));
  const PlateRead<PlateLayout> l = ReadPlateLayout(WellList(layout));
  EXPECT_TRUE(g.Value && l.Value);
  if (!g.Value || !l.Value) return {};
  return BuildPlateContents(*g.Value, *l.Value, Tables());
}

const Wells kLayout = {{"A1", "S1"}, {"A2", "S1"},   {"B1", "S2"},  {"C1", "S3"},
                       {"D1", "B"},  {"D2", "b"},    {"E1", "U1"},  {"E2", "U1"},
                       {"F1", "U2"}, {"G1", "QLow"}, {"G2", "QLow"}};
const Wells kGrid = {{"A1", "2,5"},  {"A2", "2,7"},  {"B1", "1,1"},  {"C1", "0,4"},
                     {"D1", "0,04"}, {"D2", "0,06"}, {"E1", "0,9"},  {"E2", "1,0"},
                     {"F1", "0,3"},  {"G1", "0,5"},  {"G2", "0,55"}, {"H12", "OVRFLW"}};

TEST(PlateContents, StandardsBlanksSamplesAndQcsFromTheirWells) {
  const PlateRead<PlateContents> read = Build(kGrid, kLayout);
  ASSERT_TRUE(read.Value) << read.Error.Message().toStdString();
  const PlateContents& plate = *read.Value;
  ASSERT_EQ(plate.Standards.size(), 4u);
  EXPECT_EQ(plate.Standards[1].Position, (Well{0, 1}));
  EXPECT_EQ(plate.Standards[1].Concentration, 100);
  EXPECT_EQ(plate.Standards[1].Response, 2.7);
  EXPECT_EQ(plate.Standards[3].Level, 3);
  EXPECT_EQ(plate.BlankResponses, (std::vector<double>{0.04, 0.06}));
  EXPECT_EQ(plate.BlankMean, (0.04 + 0.06) / 2);
  const std::vector<assay::SampleInput> inputs = plate.SampleInputs();
  ASSERT_EQ(inputs.size(), 5u);
  EXPECT_EQ(inputs[0].Name, QStringLiteral("U1"));
  EXPECT_EQ(inputs[0].Dilution, 5);
  EXPECT_EQ(inputs[2].Name, QStringLiteral("U2"));
  EXPECT_EQ(inputs[2].Dilution, 1);
  EXPECT_EQ(inputs[3].Name, QStringLiteral("QLow"));
  EXPECT_EQ(inputs[3].Dilution, 2);
  EXPECT_EQ(plate.QcNominals, (std::map<QString, double>{{QStringLiteral("QLow"), 2}}));
}

TEST(PlateContents, EachRejectionNamesTheWellLevelOrQc) {
  const auto with = [](Wells wells, const char* well, const char* cell) {
    for (auto& entry : wells) {
      if (QLatin1String(entry.first) == QLatin1String(well)) {
        entry.second = cell;
        return wells;
      }
    }
    wells.emplace_back(well, cell);
    return wells;
  };
  const struct {
    std::string name;
    Wells grid, layout;
    const char* message;
  } cases[] = {
      {"not a number in a used well", with(kGrid, "B1", "1,1x"), kLayout,
       "line 3, column 2: well B1 (S2): \"1,1x\" is not a number"},
      {"a standard level whose every well overflowed", with(kGrid, "B1", "OVRFLW"), kLayout,
       "standard level S2 has no well with a reading (B1 OVRFLW)"},
      {"blanks without a reading", with(with(kGrid, "D1", "Masked"), "D2", "*"), kLayout,
       "no blank well has a reading (D1 Masked, D2 *)"},
      {"an empty used well", with(kGrid, "F1", ""), kLayout,
       "well F1 (U2) has no value in the grid"},
      {"a level without a concentration", kGrid, with(kLayout, "H1", "S4"),
       "standard level S4 (well H1) has no concentration in the standards table"},
      {"a QC without a nominal", with(kGrid, "H1", "1"), with(kLayout, "H1", "QHigh"),
       "QC QHigh (well H1) has no nominal concentration in the QC table"},
      {"a layout well outside the grid", kGrid, with(kLayout, "I1", "U9"),
       "the layout uses well I1 (U9), outside the 96-well (8 × 12) grid"},
      {"no standards", kGrid, Wells{{"E1", "U1"}},
       "the layout marks no standard wells (S1, S2, ...)"},
      {"blanks whose mean overflows", with(with(kGrid, "D1", "1e308"), "D2", "17e307"), kLayout,
       "the mean of the blank wells (D1, D2) is beyond the range of numbers"},
  };
  for (const auto& c : cases) {
    const PlateRead<PlateContents> read = Build(c.grid, c.layout);
    EXPECT_FALSE(read.Value) << c.name;
    EXPECT_EQ(read.Error.Message().toStdString(), c.message) << c.name;
  }
}

// What the layout and its tables say of every plate, checked once before any plate; and a label
// typed into the dialog's layout that only looks like a role.
TEST(PlateContents, TheLayoutAndItsTablesAreCheckedOnceForAllPlates) {
  const PlateLayout layout = *ReadPlateLayout(WellList(kLayout)).Value;
  EXPECT_EQ(CheckLayoutTables(layout, Tables()).Issue, PlateIssue::None);
  PlateTables noLow = Tables();
  noLow.QcNominals.clear();
  EXPECT_EQ(CheckLayoutTables(layout, noLow).Message(),
            QStringLiteral("QC QLow (well G1) has no nominal concentration in the QC table"));
  PlateLayout many{kPlate384, std::vector<QString>(384, QStringLiteral("S1"))};
  EXPECT_EQ(CheckLayoutTables(many, Tables()).Message(),
            QStringLiteral("the plate has 384 standard wells; a standard curve takes at most 127"));

  PlateLayout typed = layout;
  typed.Labels[WellIndex(kPlate96, {5, 0})] = QStringLiteral("Blank 2");
  const QString doubtful = QStringLiteral(
      "well F1: the label \"Blank 2\" looks like a blank (B, BLK, Blank) but is not one");
  EXPECT_EQ(CheckLayoutTables(typed, Tables()).Message(), doubtful);
  const PlateRead<PlateContents> read =
      BuildPlateContents(*ReadPlateGrid(WellList(kGrid)).Value, typed, Tables());
  EXPECT_EQ(read.Error.Message(), doubtful);
  EXPECT_EQ(read.Error.At, (Well{5, 0}));
}

TEST(PlateContents, AReadersTextLeavesItsWellOutWithoutBlockingThePlate) {
  const Wells grid = [] {
    Wells wells = kGrid;
    for (auto& [well, cell] : wells) {
      const QString name = QLatin1String(well);
      if (name == u"A1") cell = "OVRFLW";  // one of S1's two wells
      if (name == u"D2") cell = "Masked";  // one of the blanks
      if (name == u"E2") cell = "OVRFLW";  // one of U1's wells
      if (name == u"G1") cell = "Range?";  // one of QLow's
    }
    return wells;
  }();
  const PlateRead<PlateContents> read = Build(grid, kLayout);
  ASSERT_TRUE(read.Value) << read.Error.Message().toStdString();
  const PlateContents& plate = *read.Value;
  ASSERT_EQ(plate.Standards.size(), 3u);  // S1 keeps A2
  EXPECT_EQ(plate.Standards[0].Position, (Well{0, 1}));
  EXPECT_EQ(plate.BlankResponses, std::vector<double>{0.04});
  EXPECT_EQ(plate.BlankMean, 0.04);
  const std::vector<assay::SampleInput> inputs = plate.SampleInputs();
  ASSERT_EQ(inputs.size(), 5u);
  EXPECT_EQ(inputs[1].Name, QStringLiteral("U1"));
  EXPECT_EQ(inputs[1].Unread, QStringLiteral("OVRFLW"));
  EXPECT_EQ(inputs[3].Unread, QStringLiteral("Range?"));
  ASSERT_EQ(plate.Unread.size(), 4u);
  EXPECT_EQ(plate.Unread[0].Role, WellRole::Standard);
  EXPECT_EQ(UnreadWellNotes(plate),
            (QStringList{"well A1 (S1): \"OVRFLW\" left out of its standard level",
                         "well D2 (b): \"Masked\" left out of the blanks"}));
}

TEST(PlateContents, TheStandardsTableReadsBackTheSameDoubles) {
  PlateContents plate;
  const std::vector<std::pair<double, double>> points = {
      {1.0 / 3, 0.1 + 0.2}, {1e-300, 2.5e-7}, {123456789.123, -0.0}, {0, 1.7976931348623157e308}};
  for (const auto& [x, y] : points) plate.Standards.push_back({{0, 0}, 1, x, y});
  const PlateRead<core::DataTable> table = StandardsTable(plate);
  ASSERT_TRUE(table.Value);
  for (int row = 1; row <= static_cast<int>(points.size()); ++row) {
    const std::optional<double> x = core::TextToFloat(table.Value->Cell(1, row));
    const std::optional<double> y = core::TextToFloat(table.Value->Cell(2, row));
    ASSERT_TRUE(x && y) << row;
    EXPECT_EQ(*x, points[row - 1].first) << row;
    EXPECT_EQ(*y, points[row - 1].second) << row;
    EXPECT_EQ(std::signbit(*y), std::signbit(points[row - 1].second)) << row;
  }
  EXPECT_EQ(core::LastUsedRow(*table.Value), static_cast<int>(points.size()));

  plate.Standards.resize(128);
  const PlateRead<core::DataTable> tooMany = StandardsTable(plate);
  EXPECT_FALSE(tooMany.Value);
  EXPECT_EQ(tooMany.Error.Message(),
            QStringLiteral("the plate has 128 standard wells; a standard curve takes at most 127"));
}

TEST(PlateContents, TheBlankMeanIsTheBackgroundUnlessTheUserSaysOtherwise) {
  const PlateContents withBlanks = *Build(kGrid, kLayout).Value;
  core::CalcInputs typed;
  typed.SubtractBackground = true;
  typed.BackgroundText = QStringLiteral("0.2");

  const core::CalcInputs fromBlanks = PlateInputs(core::CalcInputs{}, withBlanks, true);
  EXPECT_TRUE(fromBlanks.SubtractBackground);
  EXPECT_EQ(core::BackgroundValue(fromBlanks), (0.04 + 0.06) / 2);
  EXPECT_EQ(core::BackgroundValue(PlateInputs(typed, withBlanks, true)), (0.04 + 0.06) / 2);

  EXPECT_EQ(core::BackgroundValue(PlateInputs(typed, withBlanks, false)), 0.2);
  EXPECT_FALSE(PlateInputs(core::CalcInputs{}, withBlanks, false).SubtractBackground);

  Wells noBlanks = kLayout;
  std::erase_if(noBlanks,
                [](const auto& w) { return QString::fromUtf8(w.second).toUpper() == "B"; });
  const PlateContents withoutBlanks = *Build(kGrid, noBlanks).Value;
  EXPECT_FALSE(withoutBlanks.BlankMean);
  EXPECT_EQ(core::BackgroundValue(PlateInputs(typed, withoutBlanks, true)), 0.2);
}

}  // namespace
}  // namespace plate
