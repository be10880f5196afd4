// Layout labels and the layout file a lab keeps: what each label means, and a layout written
// out reads back label for label.
#include "plate/read/plate_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace plate {
namespace {

TEST(PlateLayout, EachLabelHasItsRole) {
  const struct {
    const char* label;
    WellRole role;
    int level;
  } cases[] = {
      {"", WellRole::Unused, 0},       {"S1", WellRole::Standard, 1},
      {"s12", WellRole::Standard, 12}, {"S03", WellRole::Standard, 3},
      {"B", WellRole::Blank, 0},       {"b", WellRole::Blank, 0},
      {"QLow", WellRole::Qc, 0},       {"q2", WellRole::Qc, 0},
      {"U7", WellRole::Unknown, 0},    {"Serum 4", WellRole::Unknown, 0},
      {"S", WellRole::Unknown, 0},     {"S1a", WellRole::Unknown, 0},
      {"Q", WellRole::Unknown, 0},     {"B2", WellRole::Unknown, 0},
      {"Blank", WellRole::Blank, 0},   {"7", WellRole::Unknown, 0},
  };
  for (const auto& c : cases) {
    const WellLabel label = ClassifyLabel(QString::fromUtf8(c.label));
    EXPECT_EQ(label.Role, c.role) << c.label;
    EXPECT_EQ(label.Level, c.level) << c.label;
    if (c.role != WellRole::Unused) {
      EXPECT_EQ(label.Name, QString::fromUtf8(c.label));
    }
  }
}

// The names labs use for the roles are the roles; a label that looks like one without being
// one is no sample either.
TEST(PlateLayout, UsualNamesHaveTheirRoleAndLookalikesAreDoubtful) {
  const struct {
    const char* label;
    WellRole role;
    int level;
    const char* name;
    WellRole looksLike;
  } cases[] = {
      {"BLK", WellRole::Blank, 0, "BLK", WellRole::Unused},
      {"blank", WellRole::Blank, 0, "blank", WellRole::Unused},
      {"STD1", WellRole::Standard, 1, "STD1", WellRole::Unused},
      {"Std 08", WellRole::Standard, 8, "Std 08", WellRole::Unused},
      {"S 1", WellRole::Standard, 1, "S 1", WellRole::Unused},
      {" S8 ", WellRole::Standard, 8, "S8", WellRole::Unused},
      {"SPL1", WellRole::Unknown, 0, "SPL1", WellRole::Unused},
      {"QC1", WellRole::Qc, 0, "QC1", WellRole::Unused},
      {"Serum 4", WellRole::Unknown, 0, "Serum 4", WellRole::Unused},
      {" U1\t", WellRole::Unknown, 0, "U1", WellRole::Unused},
      {"S", WellRole::Unknown, 0, "S", WellRole::Standard},
      {"S1a", WellRole::Unknown, 0, "S1a", WellRole::Standard},
      {"STD 2.5", WellRole::Unknown, 0, "STD 2.5", WellRole::Standard},
      {"Blank1", WellRole::Unknown, 0, "Blank1", WellRole::Blank},
      {"B 2", WellRole::Unknown, 0, "B 2", WellRole::Blank},
      {"B2", WellRole::Unknown, 0, "B2", WellRole::Unused},
  };
  for (const auto& c : cases) {
    const WellLabel label = ClassifyLabel(QString::fromUtf8(c.label));
    EXPECT_EQ(label.Role, c.role) << c.label;
    EXPECT_EQ(label.Level, c.level) << c.label;
    EXPECT_EQ(label.Name, QString::fromUtf8(c.name)) << c.label;
    EXPECT_EQ(label.LooksLike, c.looksLike) << c.label;
  }
  const PlateRead<PlateLayout> layout =
      ReadPlateLayout(QStringLiteral("A1;S1\nA2;\"S8 \"\nB1;Blank\nC5;S1a\n"));
  EXPECT_EQ(layout.Error.Message(),
            QStringLiteral("line 4, column 2: well C5: the label \"S1a\" looks like a standard "
                           "level (S1, S2, ...) but is not one"));
  EXPECT_EQ(
      PlacedPlateIssueWords(layout.Error),
      QStringLiteral("第 4 行第 2 列: 孔 C5 的标签 \"S1a\" 像标准品水平 (S1, S2, ...), 但不是"));
}

TEST(PlateLayout, AWrittenLayoutReadsBackLabelForLabel) {
  for (const PlateFormat& format : {kPlate96, kPlate384}) {
    PlateLayout layout{format, std::vector<QString>(format.WellCount())};
    // Labels a grid of numbers could be taken for headings, labels that need quotes, and an
    // empty last row.
    for (int c = 0; c < format.Columns; ++c) layout.Labels[c] = QString::number(c + 1);
    layout.Labels[WellIndex(format, {1, 0})] = QStringLiteral("A");
    layout.Labels[WellIndex(format, {1, 1})] = QStringLiteral("tab\there");
    layout.Labels[WellIndex(format, {1, 2})] = QStringLiteral("say \"high\"");
    layout.Labels[WellIndex(format, {2, 3})] = QStringLiteral("QLow");
    layout.Labels[WellIndex(format, {format.Rows - 2, format.Columns - 1})] = QStringLiteral("S8");

    const QString text = WritePlateLayout(layout);
    EXPECT_TRUE(text.startsWith(QStringLiteral("\t1\t2\t3\t")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const PlateRead<PlateLayout> read = ReadPlateLayout(text);
    ASSERT_TRUE(read.Value) << read.Error.Message().toStdString();
    EXPECT_EQ(read.Value->Format, format);
    EXPECT_EQ(read.Value->Labels, layout.Labels);
  }
}

TEST(PlateLayout, AWellListIsALayoutToo) {
  const PlateRead<PlateLayout> read =
      ReadPlateLayout(QStringLiteral("well,content\nA1,S1\nH12,QLow\nB3,\n"));
  ASSERT_TRUE(read.Value);
  EXPECT_EQ(read.Value->Format, kPlate96);
  EXPECT_EQ(read.Value->Labels[0], QStringLiteral("S1"));
  EXPECT_EQ(read.Value->Labels[95], QStringLiteral("QLow"));
  EXPECT_EQ(read.Value->Labels[WellIndex(kPlate96, {1, 2})], QString());
}

}  // namespace
}  // namespace plate
