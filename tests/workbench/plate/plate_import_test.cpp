// What the import dialog makes of its plate and tables: the README's plate imported whole, and
// each thing that stops an import with the well and the table cell it marks, worded in Chinese.
#include "workbench/plate/plate_import.h"

#include <gtest/gtest.h>

#include <string>

#include "core/window/float_text.h"
#include "workbench/plate/example_plate.h"
#include "workbench/results/shown_numbers.h"

namespace workbench {
namespace {

using testing::ExamplePlate;

int At(const char* well) {
  return plate::WellIndex(plate::kPlate96, *plate::ParseWellName(QString::fromLatin1(well)));
}

TEST(PlateImport, TheReadmePlateImportsWhole) {
  const PlateImport import = ExamplePlate().Read();
  ASSERT_TRUE(import.Readable()) << ImportProblemWords(import).toStdString();
  EXPECT_TRUE(ImportProblemWords(import).isEmpty());
  const core::DataTable& table = *import.Standards;
  EXPECT_EQ(core::LastUsedRow(table), 16);
  // S1 in A1 and A2 first; the responses as the reader wrote them, decimal commas read.
  EXPECT_EQ(core::TextToFloat(table.Cell(1, 1)), 1000);
  EXPECT_EQ(core::TextToFloat(table.Cell(2, 1)), 3.0827);
  EXPECT_EQ(core::TextToFloat(table.Cell(2, 2)), 3.094);
  EXPECT_EQ(core::TextToFloat(table.Cell(1, 16)), 0.45725);
  const plate::PlateContents& contents = *import.Contents;
  EXPECT_EQ(contents.BlankMean, (0.0372 + 0.0380) / 2);
  EXPECT_EQ(contents.SampleInputs().size(), 70u);
  EXPECT_EQ(contents.Samples[0].Input.Dilution, 10);  // U1, from the dilution table
  EXPECT_EQ(contents.QcNominals.at(QStringLiteral("QMid")), 60);
  EXPECT_EQ(
      ImportSummaryWords(contents, kDefaultDigits),
      u"标准品 16 孔 (8 个水平), 空白 2 孔 (均值 0.0376), 样品 64 孔 (32 个), 质控 6 孔 (3 个)");
}

TEST(PlateImport, EachStopNamesAndMarksItsPlace) {
  struct Case {
    std::string name;
    std::function<void(ExamplePlate&)> change;
    std::optional<plate::Well> well;
    std::optional<TableMark> cell;
    const char* words;
  };
  const std::vector<Case> cases = {
      {"a concentration that is not a number",
       [](ExamplePlate& t) { t.standards.SetCell(2, PlateTableSheet::kValue, "111,1l"); },
       std::nullopt, TableMark{PlateTableKind::Standards, 2, 1},
       "标准品浓度表第 3 行: \"111,1l\" 不是数字"},
      {"a dilution of 0",
       [](ExamplePlate& t) { t.dilutions.SetCell(1, PlateTableSheet::kValue, "0"); }, std::nullopt,
       TableMark{PlateTableKind::Dilutions, 1, 0}, "稀释倍数表第 2 行: U2 的稀释倍数必须大于 0"},
      {"a level without its concentration",
       [](ExamplePlate& t) { t.standards.SetCell(4, PlateTableSheet::kValue, ""); },
       plate::Well{4, 0}, TableMark{PlateTableKind::Standards, 4, 1},
       "标准品 S5 (孔 E1) 在标准品浓度表中没有浓度"},
      {"a QC without its nominal concentration",
       [](ExamplePlate& t) { t.qcs.SetCell(1, PlateTableSheet::kValue, ""); },  // QLow
       plate::Well{6, 2}, TableMark{PlateTableKind::Qcs, 1, 1},
       "质控 QLow (孔 G3) 在质控表中没有标称浓度"},
      {"a reader's overflow in one well of a standard level leaves the well out",
       [](ExamplePlate& t) { t.plate.SetResponse(At("B2"), "OVRFLW"); }, std::nullopt, std::nullopt,
       ""},
      {"a standard level with no reading left",
       [](ExamplePlate& t) {
         t.plate.SetResponse(At("B1"), "OVRFLW");
         t.plate.SetResponse(At("B2"), "Range?");
       },
       plate::Well{1, 0}, std::nullopt, "标准品 S2 没有一个孔有读数 (B1 OVRFLW, B2 Range?)"},
      {"a typing error in a standard well",
       [](ExamplePlate& t) { t.plate.SetResponse(At("B2"), "2,48x"); }, plate::Well{1, 1},
       std::nullopt, "孔 B2 (S2) 的读数 \"2,48x\" 不是数字"},
      {"an empty sample well", [](ExamplePlate& t) { t.plate.SetResponse(At("H11"), ""); },
       plate::Well{7, 10}, std::nullopt, "孔 H11 (U32) 没有读数"},
      {"an overflow in an unused well is no matter",
       [](ExamplePlate& t) { t.plate.SetResponse(At("H12"), "OVRFLW"); }, std::nullopt,
       std::nullopt, ""},
      {"no standards",
       [](ExamplePlate& t) {
         std::vector<plate::Well> columns1And2;
         for (int r = 0; r < 8; ++r) columns1And2.insert(columns1And2.end(), {{r, 0}, {r, 1}});
         t.plate.ClearLabels(columns1And2);
       },
       std::nullopt, std::nullopt, "布局中没有标准品孔 (S1, S2, ...)"},
  };
  for (const Case& c : cases) {
    ExamplePlate test;
    c.change(test);
    const PlateImport import = test.Read();
    const QString words = ImportProblemWords(import);
    EXPECT_EQ(words.toStdString(), std::string(c.words)) << c.name;
    EXPECT_EQ(import.Readable(), words.isEmpty()) << c.name;
    EXPECT_EQ(import.MarkedWell, c.well) << c.name;
    ASSERT_EQ(import.MarkedCell.has_value(), c.cell.has_value()) << c.name;
    if (c.cell) {
      EXPECT_EQ(import.MarkedCell->Table, c.cell->Table) << c.name;
      EXPECT_EQ(import.MarkedCell->Row, c.cell->Row) << c.name;
      EXPECT_EQ(import.MarkedCell->Column, c.cell->Column) << c.name;
    }
  }
}

TEST(PlateImport, MoreStandardWellsThanATableHoldsStopTheImport) {
  PlateSheet plate;
  plate.SetFormat(plate::kPlate384);
  std::vector<plate::Well> wells;
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 8; ++c) wells.push_back({r, c});
  plate.Label(wells, QStringLiteral("S1"), {0, ReplicateDirection::Across, SeriesOrder::DownFirst});
  for (int i = 0; i < 384; ++i) plate.SetResponse(i, QStringLiteral("1"));
  PlateTableSheet standards(PlateTableKind::Standards), none(PlateTableKind::Dilutions),
      qcs(PlateTableKind::Qcs);
  standards.SetCell(0, 0, QStringLiteral("S1"));
  standards.SetCell(0, 1, QStringLiteral("5"));
  const PlateImport import = ReadPlateImport(plate, standards, none, qcs);
  EXPECT_FALSE(import.Readable());
  EXPECT_TRUE(import.Contents);
  EXPECT_EQ(ImportProblemWords(import), u"板上有 128 个标准品孔; 标准曲线最多 127 个");
}

}  // namespace
}  // namespace workbench
