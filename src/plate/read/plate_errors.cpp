#include "plate/read/plate_errors.h"

namespace plate {

namespace {

QString Arg(const QStringList& args, int i) { return i < args.size() ? args[i] : QString(); }

// What a doubtful label looks like, from its code.
QString LooksLikeText(const QString& code) {
  return code == QLatin1String("B") ? QStringLiteral("a blank (B, BLK, Blank)")
                                    : QStringLiteral("a standard level (S1, S2, ...)");
}
QString LooksLikeWords(const QString& code) {
  return code == QLatin1String("B") ? QStringLiteral("空白 (B, BLK, Blank)")
                                    : QStringLiteral("标准品水平 (S1, S2, ...)");
}

const char* const kDecimalHint =
    "nothing else in the text shows its decimal mark; say --decimal comma or --decimal point";
const char* const kDecimalHintWords = "文本中没有别的数字表明小数点; 请选择小数点 (逗号或句点)";

QString EnglishText(PlateIssue issue, const QStringList& a, const PlateFormat& format) {
  switch (issue) {
    case PlateIssue::None:
      return {};
    case PlateIssue::NoPlate:
      return QStringLiteral("the text holds no plate");
    case PlateIssue::NoSeparator:
      return QStringLiteral("no TAB, ';' or ',' separates the cells");
    case PlateIssue::OpenQuote:
      return QStringLiteral("the quote that opens the cell is never closed");
    case PlateIssue::NotAWell:
      return QStringLiteral("\"%1\" is not a well (A1 to P24)").arg(Arg(a, 0));
    case PlateIssue::WellLineCells:
      return QStringLiteral("a line holds a well and its cell only");
    case PlateIssue::WellTwice:
      return QStringLiteral("well %1 is also on line %2").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::TooFewRows:
      return QStringLiteral("the grid ends after %1 rows; a plate has 8 (A–H) or 16 (A–P)")
          .arg(Arg(a, 0));
    case PlateIssue::TooFewRowsBelowHeadings:
      return QStringLiteral(
                 "the grid has %1 rows below its column headings; a plate has 8 (A–H) or 16 (A–P)")
          .arg(Arg(a, 0));
    case PlateIssue::ExtraRow:
      return QStringLiteral("row %1 of the grid; a plate has 8 rows (A–H) or 16 (A–P)")
          .arg(Arg(a, 0));
    case PlateIssue::HeadingsBeyondPlate:
      return QStringLiteral("column headings up to %1 on a %2 plate")
          .arg(Arg(a, 0), FormatName(format));
    case PlateIssue::RowHeadingOutOfOrder:
      return QStringLiteral("the row heading is \"%1\" where %2 belongs").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::RowTooLong:
      return QStringLiteral("row %1 has more than %2 cells on a %3 plate")
          .arg(Arg(a, 0), Arg(a, 1), FormatName(format));
    case PlateIssue::DoubtfulLabel:
      return QStringLiteral("well %1: the label \"%2\" looks like %3 but is not one")
          .arg(Arg(a, 0), Arg(a, 1), LooksLikeText(Arg(a, 2)));
    case PlateIssue::TableLineFields:
      return QStringLiteral("a line holds a name and a value");
    case PlateIssue::NotANumber:
      return QStringLiteral("\"%1\" is not a number").arg(Arg(a, 0));
    case PlateIssue::UndecidedDecimal:
      return QStringLiteral("\"%1\" may be %2 or %3: ").arg(Arg(a, 0), Arg(a, 1), Arg(a, 2)) +
             QLatin1String(kDecimalHint);
    case PlateIssue::NothingNamed:
      return QStringLiteral("the line names nothing");
    case PlateIssue::DilutionNotAbove0:
      return QStringLiteral("the dilution of %1 must be above 0").arg(Arg(a, 0));
    case PlateIssue::NominalNotAbove0:
      return QStringLiteral("the nominal concentration of %1 must be above 0").arg(Arg(a, 0));
    case PlateIssue::ConcentrationBelow0:
      return QStringLiteral("the concentration of %1 must be 0 or above").arg(Arg(a, 0));
    case PlateIssue::NotAStandardLevel:
      return QStringLiteral("\"%1\" is not a standard level S1, S2, ...").arg(Arg(a, 0));
    case PlateIssue::NotAQcLabel:
      return QStringLiteral("\"%1\" is not a QC label Q<name>").arg(Arg(a, 0));
    case PlateIssue::NameTwice:
      return QStringLiteral("%1 is also on line %2").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::WellOutsideGrid:
      return QStringLiteral("the layout uses well %1 (%2), outside the %3 grid")
          .arg(Arg(a, 0), Arg(a, 1), FormatName(format));
    case PlateIssue::WellWithoutValue:
      return QStringLiteral("well %1 (%2) has no value in the grid").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::WellNotANumber:
      return QStringLiteral("well %1 (%2): \"%3\" is not a number")
          .arg(Arg(a, 0), Arg(a, 1), Arg(a, 2));
    case PlateIssue::WellUndecidedDecimal:
      return QStringLiteral("well %1 (%2): \"%3\" may be %4 or %5: ")
                 .arg(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4)) +
             QLatin1String(kDecimalHint);
    case PlateIssue::LevelWithoutConcentration:
      return QStringLiteral(
                 "standard level S%1 (well %2) has no concentration in the standards table")
          .arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::QcWithoutNominal:
      return QStringLiteral("QC %1 (well %2) has no nominal concentration in the QC table")
          .arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::NoStandardWells:
      return QStringLiteral("the layout marks no standard wells (S1, S2, ...)");
    case PlateIssue::BlankMeanOverflow:
      return QStringLiteral("the mean of the blank wells (%1) is beyond the range of numbers")
          .arg(Arg(a, 0));
    case PlateIssue::TooManyStandardWells:
      return QStringLiteral("the plate has %1 standard wells; a standard curve takes at most %2")
          .arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::LevelWithoutReading:
      return QStringLiteral("standard level S%1 has no well with a reading (%2)")
          .arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::BlanksWithoutReading:
      return QStringLiteral("no blank well has a reading (%1)").arg(Arg(a, 0));
  }
  return {};
}

}  // namespace

QString PlateTextError::Message() const {
  if (Line == 0) return Text;
  if (Column == 0) return QStringLiteral("line %1: %2").arg(Line).arg(Text);
  return QStringLiteral("line %1, column %2: %3").arg(Line).arg(Column).arg(Text);
}

PlateTextError PlateError(PlateIssue issue,
                          const QStringList& args,
                          const PlateErrorPlace& place,
                          const PlateFormat& format) {
  PlateTextError error;
  error.Line = place.Line;
  error.Column = place.Column;
  error.At = place.At;
  error.Issue = issue;
  error.Args = args;
  error.Format = format;
  error.Text = EnglishText(issue, args, format);
  return error;
}

QString FormatWords(const PlateFormat& format) {
  return QStringLiteral("%1 孔板 (%2 × %3)")
      .arg(format.WellCount())
      .arg(format.Rows)
      .arg(format.Columns);
}

QString PlateIssueWords(const PlateTextError& error) {
  const QStringList& a = error.Args;
  switch (error.Issue) {
    case PlateIssue::None:
      return {};
    case PlateIssue::NoPlate:
      return QStringLiteral("文本中没有板数据");
    case PlateIssue::NoSeparator:
      return QStringLiteral("单元格之间没有制表符、分号或逗号");
    case PlateIssue::OpenQuote:
      return QStringLiteral("单元格开头的引号没有结束");
    case PlateIssue::NotAWell:
      return QStringLiteral("\"%1\" 不是孔位 (A1 到 P24)").arg(Arg(a, 0));
    case PlateIssue::WellLineCells:
      return QStringLiteral("每行只能有孔位和它的值");
    case PlateIssue::WellTwice:
      return QStringLiteral("孔 %1 在第 %2 行已经出现").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::TooFewRows:
      return QStringLiteral("只有 %1 行; 板应有 8 行 (A–H) 或 16 行 (A–P)").arg(Arg(a, 0));
    case PlateIssue::TooFewRowsBelowHeadings:
      return QStringLiteral("列标题下只有 %1 行; 板应有 8 行 (A–H) 或 16 行 (A–P)").arg(Arg(a, 0));
    case PlateIssue::ExtraRow:
      return QStringLiteral("多出第 %1 行; 板应有 8 行 (A–H) 或 16 行 (A–P)").arg(Arg(a, 0));
    case PlateIssue::HeadingsBeyondPlate:
      return QStringLiteral("列标题到 %1, 超出%2").arg(Arg(a, 0), FormatWords(error.Format));
    case PlateIssue::RowHeadingOutOfOrder:
      return QStringLiteral("行标题是 \"%1\", 这里应为 %2").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::RowTooLong:
      return QStringLiteral("%1 行多于 %2 个单元格 (%3)")
          .arg(Arg(a, 0), Arg(a, 1), FormatWords(error.Format));
    case PlateIssue::DoubtfulLabel:
      return QStringLiteral("孔 %1 的标签 \"%2\" 像%3, 但不是")
          .arg(Arg(a, 0), Arg(a, 1), LooksLikeWords(Arg(a, 2)));
    case PlateIssue::TableLineFields:
      return QStringLiteral("每行应为一个名称和一个数值");
    case PlateIssue::NotANumber:
      return QStringLiteral("\"%1\" 不是数字").arg(Arg(a, 0));
    case PlateIssue::UndecidedDecimal:
      return QStringLiteral("\"%1\" 可能是 %2, 也可能是 %3: ")
                 .arg(Arg(a, 0), Arg(a, 1), Arg(a, 2)) +
             QString::fromUtf8(kDecimalHintWords);
    case PlateIssue::NothingNamed:
      return QStringLiteral("缺少名称");
    case PlateIssue::DilutionNotAbove0:
      return QStringLiteral("%1 的稀释倍数必须大于 0").arg(Arg(a, 0));
    case PlateIssue::NominalNotAbove0:
      return QStringLiteral("%1 的标称浓度必须大于 0").arg(Arg(a, 0));
    case PlateIssue::ConcentrationBelow0:
      return QStringLiteral("%1 的浓度不能小于 0").arg(Arg(a, 0));
    case PlateIssue::NotAStandardLevel:
      return QStringLiteral("\"%1\" 不是标准品水平 S1, S2, ...").arg(Arg(a, 0));
    case PlateIssue::NotAQcLabel:
      return QStringLiteral("\"%1\" 不是质控标签 Q<名称>").arg(Arg(a, 0));
    case PlateIssue::NameTwice:
      return QStringLiteral("%1 与第 %2 行重复").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::WellOutsideGrid:
      return QStringLiteral("布局用到孔 %1 (%2), 超出读数的%3")
          .arg(Arg(a, 0), Arg(a, 1), FormatWords(error.Format));
    case PlateIssue::WellWithoutValue:
      return QStringLiteral("孔 %1 (%2) 没有读数").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::WellNotANumber:
      return QStringLiteral("孔 %1 (%2) 的读数 \"%3\" 不是数字")
          .arg(Arg(a, 0), Arg(a, 1), Arg(a, 2));
    case PlateIssue::WellUndecidedDecimal:
      return QStringLiteral("孔 %1 (%2) 的读数 \"%3\" 可能是 %4, 也可能是 %5: ")
                 .arg(Arg(a, 0), Arg(a, 1), Arg(a, 2), Arg(a, 3), Arg(a, 4)) +
             QString::fromUtf8(kDecimalHintWords);
    case PlateIssue::LevelWithoutConcentration:
      return QStringLiteral("标准品 S%1 (孔 %2) 在标准品浓度表中没有浓度")
          .arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::QcWithoutNominal:
      return QStringLiteral("质控 %1 (孔 %2) 在质控表中没有标称浓度").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::NoStandardWells:
      return QStringLiteral("布局中没有标准品孔 (S1, S2, ...)");
    case PlateIssue::BlankMeanOverflow:
      return QStringLiteral("空白孔 (%1) 的均值超出数值范围").arg(Arg(a, 0));
    case PlateIssue::TooManyStandardWells:
      return QStringLiteral("板上有 %1 个标准品孔; 标准曲线最多 %2 个").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::LevelWithoutReading:
      return QStringLiteral("标准品 S%1 没有一个孔有读数 (%2)").arg(Arg(a, 0), Arg(a, 1));
    case PlateIssue::BlanksWithoutReading:
      return QStringLiteral("空白孔都没有读数 (%1)").arg(Arg(a, 0));
  }
  return {};
}

QString PlacedPlateIssueWords(const PlateTextError& error) {
  const QString words = PlateIssueWords(error);
  if (error.Line == 0) return words;
  if (error.Column == 0) return QStringLiteral("第 %1 行: %2").arg(error.Line).arg(words);
  return QStringLiteral("第 %1 行第 %2 列: %3").arg(error.Line).arg(error.Column).arg(words);
}

}  // namespace plate
