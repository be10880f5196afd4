// The sample rows reader: the command line's strict file format and the window's lenient paste,
// one table of texts each.
#include "assay/samples/sample_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace assay {
namespace {

struct Well {
  std::string name;
  double response, dilution;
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

constexpr auto kStrict = SampleRowsSyntax::Strict;
constexpr auto kLenient = SampleRowsSyntax::Lenient;
constexpr auto kOk = SampleRowError::None;

std::vector<Case> Cases() {
  return {
      {"name, response, dilution; comments and blank lines",
       kStrict,
       "# plate 7\nS1\t0.52\nS1\t0.55\t1\n\n  # diluted\nS 2\t1.93\t10\n",
       {{"S1", 0.52, 1}, {"S1", 0.55, 1}, {"S 2", 1.93, 10}},
       kOk,
       0,
       ""},
      {"CR LF", kStrict, "A\t1.5\r\nB\t2e-1\t4\r\n", {{"A", 1.5, 1}, {"B", 0.2, 4}}, kOk, 0, ""},
      {"strict: a header is a bad line",
       kStrict,
       "name\tresponse\nS1\t0.5\n",
       {},
       SampleRowError::BadResponse,
       1,
       "line 1: the response \"response\" is not a number"},
      {"strict: blanks do not separate",
       kStrict,
       "S1 0.52\n",
       {},
       SampleRowError::MissingResponse,
       1,
       "line 1: a name without a response (name TAB response [TAB dilution])"},
      {"strict: no decimal comma",
       kStrict,
       "S1\t0,52\n",
       {},
       SampleRowError::BadResponse,
       1,
       "line 1: the response \"0,52\" is not a number"},
      {"a dilution of zero",
       kStrict,
       "S1\t0.5\nS2\t0.6\t0\n",
       {},
       SampleRowError::BadDilution,
       2,
       "line 2: the dilution \"0\" is not a number above 0"},
      {"four fields",
       kStrict,
       "S1\t0.5\t2\t3\n",
       {},
       SampleRowError::ExtraFields,
       1,
       "line 1: more than three fields"},
      {"no name",
       kStrict,
       "\t0.5\n",
       {},
       SampleRowError::EmptyName,
       1,
       "line 1: the sample has no name"},
      {"a replicate with another dilution",
       kStrict,
       "S1\t0.5\t2\nS2\t0.1\nS1\t0.6\t5\n",
       {},
       SampleRowError::DilutionDiffers,
       3,
       "line 3: sample \"S1\" has the dilution 2 on an earlier line, 5 here"},
      {"lenient: header, blanks, CR LF",
       kLenient,
       "Sample  OD  Dilution\r\nS1  0.52 2\r\nS2\t1.1\r\n",
       {{"S1", 0.52, 2}, {"S2", 1.1, 1}},
       kOk,
       0,
       ""},
      {"lenient: decimal commas without a decimal point",
       kLenient,
       "S1\t0,52\nS2\t1,5\t2\n",
       {{"S1", 0.52, 1}, {"S2", 1.5, 2}},
       kOk,
       0,
       ""},
      {"lenient: a decimal point elsewhere forbids the comma",
       kLenient,
       "S1\t0.52\nS2\t1,5\n",
       {},
       SampleRowError::BadResponse,
       2,
       "line 2: the response \"1,5\" is not a number"},
      {"lenient: only the first line may be a header",
       kLenient,
       "S1\t0.5\nname\tOD\n",
       {},
       SampleRowError::BadResponse,
       2,
       "line 2: the response \"OD\" is not a number"},
      {"nothing", kLenient, "\n# only a comment\n", {}, kOk, 0, ""},
      {"lenient: named columns, replicate wells side by side, other columns ignored",
       kLenient,
       "样品\t反应值1\t反应值2\t稀释倍数\t平均反应值\r\nS1\t0.5\t0.6\t2\t0.55\r\nS2\t1.1\t\t\t1."
       "1\r\n",
       {{"S1", 0.5, 2}, {"S1", 0.6, 2}, {"S2", 1.1, 1}},
       kOk,
       0,
       ""},
      {"lenient: named columns in another order and in English",
       kLenient,
       "Dilution\tOD\tName\n4\t0,25\tA\n",
       {{"A", 0.25, 4}},
       kOk,
       0,
       ""},
      {"lenient: a named row without any response",
       kLenient,
       "name\tresponse 1\tresponse 2\nS1\t\t\n",
       {},
       SampleRowError::MissingResponse,
       2,
       "line 2: a name without a response"},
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
      {"strict: named columns are not recognised",
       kStrict,
       "name\tresponse\nS1\t0.5\n",
       {},
       SampleRowError::BadResponse,
       1,
       "line 1: the response \"response\" is not a number"},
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
    }
  }
}

TEST(SampleRowsTest, EachLineIsReadOnItsOwnSoThatABadLineStopsNothing) {
  const std::vector<SampleLine> lines =
      ReadSampleLines(QStringLiteral("ID Wert Faktor\nS1 0,5 2\nS2 abc\nS3 1,5 0\n\nS4 0,7 1 9\n"),
                      SampleRowsSyntax::Lenient);
  ASSERT_EQ(lines.size(), 4u);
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
  double value = -1;
  EXPECT_EQ(CheckSampleField(SampleField::Response, QStringLiteral(" 1.5 "), false, value),
            SampleRowError::None);
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(CheckSampleField(SampleField::Response, QStringLiteral("1,5"), false, value),
            SampleRowError::BadResponse);
  EXPECT_EQ(CheckSampleField(SampleField::Response, QStringLiteral("1,5"), true, value),
            SampleRowError::None);
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(CheckSampleField(SampleField::Dilution, QStringLiteral("-2"), false, value),
            SampleRowError::BadDilution);
  EXPECT_EQ(CheckSampleField(SampleField::Name, QStringLiteral("  "), false, value),
            SampleRowError::EmptyName);
}

}  // namespace
}  // namespace assay
