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
      {"Blank", WellRole::Unknown, 0}, {"7", WellRole::Unknown, 0},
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
