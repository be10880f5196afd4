// Labelling a selection of wells: replicate groups side by side or one above the other, the
// series down or across the plate, the numbers counted on, the label each role starts from; and
// the example layout of the README built with five selections.
#include "workbench/plate/plate_labels.h"

#include <gtest/gtest.h>

#include <QFile>
#include <string>

namespace workbench {
namespace {

// The wells of a rectangle "A1:H2" (corners included), row by row.
std::vector<plate::Well> Block(const char* from, const char* to) {
  const plate::Well a = *plate::ParseWellName(QString::fromLatin1(from));
  const plate::Well b = *plate::ParseWellName(QString::fromLatin1(to));
  std::vector<plate::Well> wells;
  for (int r = a.Row; r <= b.Row; ++r)
    for (int c = a.Column; c <= b.Column; ++c) wells.push_back({r, c});
  return wells;
}

// Groups as "A1 A2|B1 B2".
std::string Shown(const std::vector<std::vector<plate::Well>>& groups) {
  QStringList shown;
  for (const auto& group : groups) {
    QStringList names;
    for (const plate::Well& well : group) names << plate::WellName(well);
    shown << names.join(u' ');
  }
  return shown.join(u'|').toStdString();
}

TEST(PlateLabels, ReplicateGroupsInTheirSeriesOrder) {
  using D = ReplicateDirection;
  using O = SeriesOrder;
  const struct {
    const char* name;
    std::vector<plate::Well> wells;
    LabelNumbering numbering;
    std::string groups;
  } cases[] = {
      {"duplicates side by side, down the plate",
       Block("A1", "C2"),
       {2, D::Across, O::DownFirst},
       "A1 A2|B1 B2|C1 C2"},
      {"two strips of duplicates, the first strip first",
       Block("A3", "B6"),
       {2, D::Across, O::DownFirst},
       "A3 A4|B3 B4|A5 A6|B5 B6"},
      {"the same across first",
       Block("A3", "B6"),
       {2, D::Across, O::AcrossFirst},
       "A3 A4|A5 A6|B3 B4|B5 B6"},
      {"duplicates one above the other, down first",
       Block("A4", "D5"),
       {2, D::Down, O::DownFirst},
       "A4 B4|C4 D4|A5 B5|C5 D5"},
      {"the same across first",
       Block("A4", "D5"),
       {2, D::Down, O::AcrossFirst},
       "A4 B4|A5 B5|C4 D4|C5 D5"},
      {"single wells down the columns",
       Block("A1", "B2"),
       {1, D::Across, O::DownFirst},
       "A1|B1|A2|B2"},
      {"three columns in pairs leave a narrower strip",
       Block("A1", "A3"),
       {2, D::Across, O::DownFirst},
       "A1 A2|A3"},
      {"triplicates", Block("A1", "B3"), {3, D::Across, O::DownFirst}, "A1 A2 A3|B1 B2 B3"},
      {"every well one label",
       Block("A1", "B3"),
       {0, D::Across, O::DownFirst},
       "A1 A2 A3 B1 B2 B3"},
      {"a gap in the selected columns counts no column",
       {{0, 0}, {0, 4}, {1, 0}, {1, 4}},
       {2, D::Across, O::DownFirst},
       "A1 A5|B1 B5"},
      {"a well named twice is one well",
       {{0, 0}, {0, 0}, {0, 1}},
       {2, D::Across, O::DownFirst},
       "A1 A2"},
      {"nothing selected", {}, {2, D::Across, O::DownFirst}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(ReplicateGroups(c.wells, c.numbering)), c.groups) << c.name;
  }
}

TEST(PlateLabels, NumbersCountOnFromTheFirstLabel) {
  const struct {
    const char* first;
    int count;
    QStringList labels;
  } cases[] = {
      {"S1", 3, {"S1", "S2", "S3"}},
      {"U9", 2, {"U9", "U10"}},
      {"U09", 2, {"U09", "U10"}},
      {"s3", 1, {"s3"}},
      {"QLow", 1, {"QLow"}},
      {"血清", 2, {"血清1", "血清2"}},
      {"B", 0, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberedLabels(QString::fromUtf8(c.first), c.count), c.labels) << c.first;
  }
}

TEST(PlateLabels, TheNextLabelOfEachRole) {
  plate::PlateLayout layout{plate::kPlate96, std::vector<QString>(96)};
  EXPECT_EQ(NextLabel(layout, plate::WellRole::Standard), u"S1");
  EXPECT_EQ(NextLabel(layout, plate::WellRole::Unknown), u"U1");
  EXPECT_EQ(NextLabel(layout, plate::WellRole::Qc), u"Q1");
  EXPECT_EQ(NextLabel(layout, plate::WellRole::Blank), u"B");
  const QStringList labels = {"S1",       "s08", "S3",    "U2", "u12",
                              "Serum 40", "Q2",  "QHigh", "B",  "U7a"};
  for (int i = 0; i < labels.size(); ++i) layout.Labels[i] = labels[i];
  EXPECT_EQ(NextLabel(layout, plate::WellRole::Standard), u"S9");
  EXPECT_EQ(NextLabel(layout, plate::WellRole::Unknown), u"U13");
  EXPECT_EQ(NextLabel(layout, plate::WellRole::Qc), u"Q3");
}

TEST(PlateLabels, AButtonStartsFromWhatWasTypedOrFromTheNextFreeLabel) {
  plate::PlateLayout layout{plate::kPlate96, std::vector<QString>(96)};
  const std::vector<plate::Well> standards = Block("A1", "H2");
  LabelWells(layout, standards, QStringLiteral("S1"), {});
  EXPECT_EQ(layout.Labels[plate::WellIndex(plate::kPlate96, {7, 1})], u"S8");
  // The same wells marked again are numbered as before; other wells go on from S9.
  EXPECT_EQ(StartLabel(layout, standards, plate::WellRole::Standard, {}), u"S1");
  EXPECT_EQ(StartLabel(layout, Block("A3", "B3"), plate::WellRole::Standard, {}), u"S9");
  EXPECT_EQ(StartLabel(layout, Block("A3", "B3"), plate::WellRole::Standard, QStringLiteral("S4")),
            u"S4");
  // A typed label of another role is not the button's.
  EXPECT_EQ(StartLabel(layout, Block("A3", "B3"), plate::WellRole::Unknown, QStringLiteral("S4")),
            u"U1");
  EXPECT_EQ(StartLabel(layout, Block("A3", "B3"), plate::WellRole::Qc, QStringLiteral("QLow")),
            u"QLow");
  EXPECT_EQ(StartLabel(layout, Block("A3", "B3"), plate::WellRole::Blank, QStringLiteral("S4")),
            u"B");
}

TEST(PlateLabels, TheReadmeLayoutInFiveSelections) {
  QFile file(QStringLiteral(KC_TEST_DATA_DIR "/../../docs/examples/plates/layout.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const plate::PlateRead<plate::PlateLayout> expected =
      plate::ReadPlateLayout(QString::fromUtf8(file.readAll()));
  ASSERT_TRUE(expected.Value);

  plate::PlateLayout layout{plate::kPlate96, std::vector<QString>(96)};
  const LabelNumbering sideBySide{2, ReplicateDirection::Across, SeriesOrder::DownFirst};
  const LabelNumbering aboveEachOther{2, ReplicateDirection::Down, SeriesOrder::DownFirst};
  const LabelNumbering oneLabel{0, ReplicateDirection::Across, SeriesOrder::DownFirst};
  EXPECT_EQ(LabelWells(layout, Block("A1", "H2"), QStringLiteral("S1"), sideBySide).size(), 8);
  LabelWells(layout, Block("A3", "B3"), QStringLiteral("B"), oneLabel);
  for (const auto& [from, label] : {std::pair("C3", "QHigh"), {"E3", "QMid"}, {"G3", "QLow"}}) {
    const plate::Well top = *plate::ParseWellName(QString::fromLatin1(from));
    LabelWells(layout, {top, {top.Row + 1, top.Column}}, QString::fromLatin1(label), oneLabel);
  }
  const QStringList samples =
      LabelWells(layout, Block("A4", "H11"), QStringLiteral("U1"), aboveEachOther);
  EXPECT_EQ(samples.size(), 32);
  EXPECT_EQ(layout.Labels, expected.Value->Labels);
}

}  // namespace
}  // namespace workbench
