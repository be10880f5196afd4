// The sample rows reader: the command line's file, the window's paste and its CSV,
// one table of texts.
#include "assay/samples/sample_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace assay {
namespace {

struct Well {
  std::string name;
  double response, dilution;
  std::string unread = {};
};

struct Case {
  std::string name;
  SampleRowsSyntax syntax;
  const char* text;
  std::vector<Well> wells;  // when read
  SampleRowError error;     // otherwise
  int line;
  std::string message;
};

constexpr auto kText = SampleRowsSyntax::Text;
constexpr auto kOk = SampleRowError::None;

std::vector<Case> Cases() {
  return {
      {"name, response, dilution; comments and blank lines",
       kText,
       "# plate 7\nS1\t0.52\nS1\t0.55\t1\n\n  # diluted\nS 2\t1.93\t10\n",
       {{"S1", 0.52, 1}, {"S1", 0.55, 1}, {"S 2", 1.93, 10}},
       kOk,
       0,
       ""},
      {"CR LF", kText, "A\t1.5\r\nB\t2e-1\t4\r\n", {{"A", 1.5, 1}, {"B", 0.2, 4}}, kOk, 0, ""},
      {"CR alone",
       kText,
       "A\t1.5\rB\t2\r\rC\t3",
       {{"A", 1.5, 1}, {"B", 2, 1}, {"C", 3, 1}},
       kOk,
       0,
       ""},
      {"a header of known names", kText, "name\tresponse\nS1\t0.5\n", {{"S1", 0.5, 1}}, kOk, 0, ""},
      {"the header keeps its dilution column, blanks between",
       kText,
       "Name OD Dil\nS1 0.5 5\nS2 0.7 5\n",
       {{"S1", 0.5, 5}, {"S2", 0.7, 5}},
       kOk,
       0,
       ""},
      {"other names of the columns",
       kText,
       "ID\tSignal\tFactor\nA\t1.5\t2\n",
       {{"A", 1.5, 2}},
       kOk,
       0,
       ""},
      {"an unknown column is never dropped",
       kText,
       "Name\tOD\tComment\nS1\t0.5\tx\n",
       {},
       SampleRowError::UnknownColumn,
       1,
       "line 1: \"Comment\" is not a column name (the sample: name, sample, ID, 名称, 样品, "
       "样品名; a "
       "response: response, OD, signal, Y, 响应, 读数, 反应值; the dilution: dilution, dil, DF, "
       "factor, 稀释, 稀释倍数)"},
      {"the sample named twice",
       kText,
       "Name\tOD\tSample\nS1\t0.5\tS2\n",
       {},
       SampleRowError::ColumnTwice,
       1,
       "line 1: the column \"Sample\" repeats a column of the header"},
      {"a header without a name",
       kText,
       "OD\tDilution\n0.5\t2\n",
       {},
       SampleRowError::NoNameColumn,
       1,
       "line 1: no column of the header names the sample"},
      {"a header without a response",
       kText,
       "Name\tDilution\nS1\t2\n",
       {},
       SampleRowError::NoResponseColumn,
       1,
       "line 1: no column of the header holds a response"},
      {"a first line of data with a decimal comma is no header",
       kText,
       "S1 0,5\nS2 0,7 2\n",
       {{"S1", 0.5, 1}, {"S2", 0.7, 2}},
       kOk,
       0,
       ""},
      {"decimal commas and points mixed",
       kText,
       "S1 0,5\nS2 0.7\n",
       {},
       SampleRowError::MixedDecimalMarks,
       2,
       "line 2: the other decimal mark than on line 1: use one mark throughout"},
      {"both marks on one line",
       kText,
       "S1\t0.5\nS2\t1,5\t2.5\n",
       {},
       SampleRowError::MixedDecimalMarks,
       2,
       "line 2: decimal points and decimal commas on one line"},
      {"a comma that may be a thousands separator, in a text that proves no mark",
       kText,
       "S1\t782,758\nS2\t150\n",
       {},
       SampleRowError::UndecidedDecimal,
       1,
       "line 1: the response \"782,758\" may be 782.758 or 782758: nothing else in the text shows "
       "its decimal mark; say --decimal comma or --decimal point"},
      {"a decimal comma proven elsewhere settles it",
       kText,
       "S1\t782,758\nS2\t0,5\t1,5\n",
       {{"S1", 782.758, 1}, {"S2", 0.5, 1.5}},
       kOk,
       0,
       ""},
      {"a point that may be a thousands separator in a dilution",
       kText,
       "S1\t2\t1.250\n",
       {},
       SampleRowError::UndecidedDecimal,
       1,
       "line 1: the dilution \"1.250\" may be 1.250 or 1250: nothing else in the text shows its "
       "decimal mark; say --decimal comma or --decimal point"},
      {"a reader's texts are wells without a number",
       kText,
       "S1\tOVRFLW\nS1\t0,5\nS2\tMasked\t2\n",
       {{"S1", 0, 1, "OVRFLW"}, {"S1", 0.5, 1}, {"S2", 0, 2, "Masked"}},
       kOk,
       0,
       ""},
      {"a dilution series",
       kText,
       "S1\t0.5\t2\nS2\t0.1\nS1\t0.6\t5\n",
       {{"S1", 0.5, 2}, {"S2", 0.1, 1}, {"S1", 0.6, 5}},
       kOk,
       0,
       ""},
      {"a dilution of zero",
       kText,
       "S1\t0.5\nS2\t0.6\t0\n",
       {},
       SampleRowError::BadDilution,
       2,
       "line 2: the dilution \"0\" is not a number above 0"},
      {"four fields",
       kText,
       "S1\t0.5\t2\t3\n",
       {},
       SampleRowError::ExtraFields,
       1,
       "line 1: more than three fields"},
      {"no name",
       kText,
       "\t0.5\n",
       {},
       SampleRowError::EmptyName,
       1,
       "line 1: the sample has no name"},
      {"a first line that names no column is data",
       kText,
       "Probe\tMesswert\nS1\t0.5\n",
       {},
       SampleRowError::BadResponse,
       1,
       "line 1: the response \"Messwert\" is not a number"},
      {"only the first line may be a header",
       kText,
       "S1\t0.5\nname\tOD\n",
       {},
       SampleRowError::BadResponse,
       2,
       "line 2: the response \"OD\" is not a number"},
      {"nothing", kText, "\n# only a comment\n", {}, kOk, 0, ""},
      {"named columns, replicate wells side by side, result columns skipped",
       kText,
       "样品\t反应值1\t反应值2\t稀释倍数\t平均反应值\r\nS1\t0.5\t0.6\t2\t0.55\r\nS2\t1.1\t\t\t1."
       "1\r\n",
       {{"S1", 0.5, 2}, {"S1", 0.6, 2}, {"S2", 1.1, 1}},
       kOk,
       0,
       ""},
      {"named columns in another order and in English",
       kText,
       "Dilution\tOD\tName\n4\t0,25\tA\n",
       {{"A", 0.25, 4}},
       kOk,
       0,
       ""},
      {"a named row without any response",
       kText,
       "name\tresponse 1\tresponse 2\nS1\t\t\n",
       {},
       SampleRowError::MissingResponse,
       2,
       "line 2: a name without a response"},
      {"a named row with a field beyond the header",
       kText,
       "name\tOD\nS1\t0.5\t7\n",
       {},
       SampleRowError::ExtraFields,
       2,
       "line 2: more fields than the header names"},
      {"csv: quoted names and a header with named columns",
       SampleRowsSyntax::Csv,
       "\xEF\xBB\xBF样品,反应值1,反应值2,稀释倍数\r\n\"A, 1\",0.5,0.52,10\r\nB,1.5,,\r\n",
       {{"A, 1", 0.5, 10}, {"A, 1", 0.52, 10}, {"B", 1.5, 1}},
       kOk,
       0,
       ""},
      {"csv: no decimal comma",
       SampleRowsSyntax::Csv,
       "name,response\nS1,\"0,5\"\n",
       {},
       SampleRowError::BadResponse,
       2,
       "line 2: the response \"0,5\" is not a number"},
      {"csv: lines ended by CR alone",
       SampleRowsSyntax::Csv,
       "name,OD\rS1,0.5\rS2,0.7\r",
       {{"S1", 0.5, 1}, {"S2", 0.7, 1}},
       kOk,
       0,
       ""},
  };
}

TEST(SampleRowsTest, ReadsWellsOrNamesTheBadLine) {
  for (const Case& c : Cases()) {
    const SampleRows rows = ReadSampleRows(QString::fromUtf8(c.text), c.syntax);
    EXPECT_EQ(rows.Error, c.error) << c.name;
    EXPECT_EQ(rows.ErrorLine, c.line) << c.name;
    EXPECT_EQ(rows.ErrorText.toStdString(), c.message) << c.name;
    ASSERT_EQ(rows.Wells.size(), c.wells.size()) << c.name;
    for (std::size_t i = 0; i < c.wells.size(); ++i) {
      EXPECT_EQ(rows.Wells[i].Name.toStdString(), c.wells[i].name) << c.name;
      EXPECT_EQ(rows.Wells[i].Response, c.wells[i].response) << c.name;
      EXPECT_EQ(rows.Wells[i].Dilution, c.wells[i].dilution) << c.name;
      EXPECT_EQ(rows.Wells[i].Unread.toStdString(), c.wells[i].unread) << c.name;
    }
  }
}

// The mark chosen settles only a text that proves none.
TEST(SampleRowsTest, TheChosenDecimalMarkSettlesOnlyADoubt) {
  const QString doubtful = QStringLiteral("S1\t782,758\nS2\t150\n");
  const SampleRows comma = ReadSampleRows(doubtful, kText, core::DecimalChoice::Comma);
  ASSERT_EQ(comma.Wells.size(), 2u) << comma.ErrorText.toStdString();
  EXPECT_EQ(comma.Wells[0].Response, 782.758);
  EXPECT_EQ(ReadSampleRows(doubtful, kText, core::DecimalChoice::Point).Error,
            SampleRowError::BadResponse);
  const SampleRows proven =
      ReadSampleRows(QStringLiteral("S1\t0.5\nS2\t1.234\n"), kText, core::DecimalChoice::Comma);
  ASSERT_EQ(proven.Wells.size(), 2u) << proven.ErrorText.toStdString();
  EXPECT_EQ(proven.Wells[1].Response, 1.234);
}

TEST(SampleRowsTest, EachLineIsReadOnItsOwnSoThatABadLineStopsNothing) {
  std::vector<SampleLine> lines =
      ReadSampleLines(QStringLiteral("S0 0,4\nS1 0,5 2\nS2 abc\nS3 1,5 0\n\nS4 0,7 1 9\n"),
                      SampleRowsSyntax::Text)
          .Lines;
  ASSERT_EQ(lines.size(), 5u);
  lines.erase(lines.begin());
  const auto fields = [](const SampleLine& line) {
    return (line.Name + u'|' + line.Response + u'|' + line.Dilution).toStdString();
  };
  // Numbers read with decimal commas are kept with decimal points; a bad field as written.
  EXPECT_EQ(fields(lines[0]), "S1|0.5|2");
  EXPECT_EQ(lines[0].Line, 2);
  ASSERT_TRUE(lines[0].Well);
  EXPECT_EQ(lines[0].Well->Response, 0.5);
  EXPECT_EQ(fields(lines[1]), "S2|abc|");
  EXPECT_EQ(lines[1].Error, SampleRowError::BadResponse);
  EXPECT_FALSE(lines[1].Well);
  EXPECT_EQ(fields(lines[2]), "S3|1.5|0");
  EXPECT_EQ(lines[2].Error, SampleRowError::BadDilution);
  EXPECT_EQ(lines[2].ErrorText.toStdString(), "line 4: the dilution \"0\" is not a number above 0");
  EXPECT_EQ(fields(lines[3]), "S4|0.7|1");
  EXPECT_EQ(lines[3].Error, SampleRowError::ExtraFields);
  EXPECT_EQ(lines[3].Line, 6);
}

TEST(SampleRowsTest, OneFieldIsCheckedAsALineChecksIt) {
  SampleInput well;
  EXPECT_EQ(CheckSampleField(SampleField::Response, QStringLiteral(" 1.5 "),
                             core::DecimalMark::Point, well),
            SampleRowError::None);
  EXPECT_EQ(well.Response, 1.5);
  EXPECT_EQ(CheckSampleField(SampleField::Response, QStringLiteral("1,5"), core::DecimalMark::Point,
                             well),
            SampleRowError::BadResponse);
  EXPECT_EQ(CheckSampleField(SampleField::Response, QStringLiteral("1,5"), core::DecimalMark::Comma,
                             well),
            SampleRowError::None);
  EXPECT_EQ(well.Response, 1.5);
  EXPECT_EQ(CheckSampleField(SampleField::Response, QStringLiteral(" ovrflw "),
                             core::DecimalMark::Point, well),
            SampleRowError::None);
  EXPECT_EQ(well.Unread, QStringLiteral("ovrflw"));
  EXPECT_EQ(
      CheckSampleField(SampleField::Dilution, QStringLiteral("-2"), core::DecimalMark::Point, well),
      SampleRowError::BadDilution);
  EXPECT_EQ(
      CheckSampleField(SampleField::Name, QStringLiteral("  "), core::DecimalMark::Point, well),
      SampleRowError::EmptyName);
}

}  // namespace
}  // namespace assay
