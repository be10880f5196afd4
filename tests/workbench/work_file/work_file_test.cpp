// The work file's text: every part of a state written and read back as it was, numbers to the
// last bit, members of a newer version kept, and every damaged or foreign text refused with the
// place of its problem.
#include "workbench/work_file/work_file.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include "core/bench_table.h"
#include "workbench/plate/example_plate.h"

namespace workbench {
namespace {

// A state with something in every part the file keeps.
WorkState RichState() {
  WorkState state;
  state.Table = core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
  state.Table.SetCell(core::DataTable::kXColumn, 20, QStringLiteral(" 1e3 "));  // as typed
  state.Table.ToggleExclusion(3);
  state.Table.ToggleExclusion(30);  // an excluded row without data
  core::CalcInputs& in = state.Calc.Inputs;
  in.CurveItem = 6;
  in.GeneralForm = true;
  in.SubtractBackground = true;
  in.BackgroundText = QStringLiteral("0.0376");
  in.XTransform = 2;
  in.YTransform = 6;
  in.XTitle = QStringLiteral("浓度 \"ng\"");
  in.Weight = core::Weighting::InverseY2;
  state.Calc.Estimates = {1.0, 0.05, true};
  state.Calc.InitialParams = {std::nullopt, std::vector<double>{0.1 + 0.2, 3.0, 1e-300, -2.5}};
  state.Calc.XFromYInputs = {QStringLiteral("0.42"), QStringLiteral("abc")};
  state.Calc.YFromXInputs = {QStringLiteral("100")};
  state.Limits.ReLimit = 15;
  state.Limits.MinLevels = 4;
  state.Limits.CvLimit = 12.5;
  state.Wells = {{QStringLiteral("P01"), 0.52, 1},
                 {QStringLiteral("样品 2"), 1.93, 10},
                 {QStringLiteral("P07"), 0, 1, QStringLiteral("OVRFLW")}};
  state.QcNominals = {{QStringLiteral("QHigh"), 400}, {QStringLiteral("QLow"), 8}};
  state.Unit = QStringLiteral("pg/mL");
  testing::ExamplePlate example;
  state.Plate =
      PlateRecord{example.plate, example.standards, example.dilutions, example.qcs, false};
  return state;
}

WorkState ReadBack(const QByteArray& text) {
  const WorkFileRead read = ReadWorkFile(text);
  EXPECT_TRUE(read.File) << WorkFileProblemText(read.Problem).toStdString();
  return read.File ? read.File->State : WorkState{};
}

TEST(WorkFileTest, EveryPartOfTheStateReadsBackAsItWasWritten) {
  const WorkState state = RichState();
  const WorkState back = ReadBack(WriteWorkFile(state, {}, {}, QDateTime::currentDateTime()));

  for (int row = 0; row < core::DataTable::kRowCount; ++row) {
    for (int column = 0; column < core::DataTable::kColumnCount; ++column)
      ASSERT_EQ(back.Table.Cell(column, row), state.Table.Cell(column, row)) << row;
  }
  EXPECT_TRUE(back.Table.IsExcluded(3));
  EXPECT_TRUE(back.Table.IsExcluded(30));
  const core::CalcInputs& in = back.Calc.Inputs;
  EXPECT_EQ(in.CurveItem, 6);
  EXPECT_EQ(back.Calc.CurveCode, 14);
  EXPECT_TRUE(in.GeneralForm);
  EXPECT_TRUE(in.ConstantTerm);
  EXPECT_TRUE(in.SubtractBackground);
  EXPECT_EQ(in.BackgroundText, QStringLiteral("0.0376"));
  EXPECT_EQ(in.XTransform, 2);
  EXPECT_EQ(in.YTransform, 6);
  EXPECT_EQ(in.XTitle, QStringLiteral("浓度 \"ng\""));
  EXPECT_EQ(in.YTitle, QStringLiteral("Y 值"));
  EXPECT_EQ(in.Weight, core::Weighting::InverseY2);
  EXPECT_EQ(back.Calc.Estimates.UpperMargin, 1.0);
  EXPECT_EQ(back.Calc.Estimates.LowerMargin, 0.05);
  EXPECT_TRUE(back.Calc.Estimates.AskInitialParams);
  ASSERT_EQ(back.Calc.InitialParams.size(), 2u);
  EXPECT_FALSE(back.Calc.InitialParams[0]);
  // To the last bit: 0.1 + 0.2 is not 0.3, and the smallest numbers stay what they were.
  EXPECT_EQ(back.Calc.InitialParams[1], (std::vector<double>{0.1 + 0.2, 3.0, 1e-300, -2.5}));
  EXPECT_EQ(back.Calc.XFromYInputs, state.Calc.XFromYInputs);
  EXPECT_EQ(back.Calc.YFromXInputs, state.Calc.YFromXInputs);
  EXPECT_EQ(back.Limits, state.Limits);
  ASSERT_EQ(back.Wells.size(), 3u);
  EXPECT_EQ(back.Wells[1].Name, QStringLiteral("样品 2"));
  EXPECT_EQ(back.Wells[1].Response, 1.93);
  EXPECT_EQ(back.Wells[1].Dilution, 10);
  EXPECT_EQ(back.Wells[2].Unread, QStringLiteral("OVRFLW"));
  EXPECT_EQ(back.QcNominals, state.QcNominals);
  EXPECT_EQ(back.Unit, QStringLiteral("pg/mL"));
  ASSERT_TRUE(back.Plate);
  EXPECT_EQ(back.Plate->Sheet.Format(), state.Plate->Sheet.Format());
  EXPECT_EQ(back.Plate->Sheet.Responses().Texts, state.Plate->Sheet.Responses().Texts);
  EXPECT_EQ(back.Plate->Sheet.Layout().Labels, state.Plate->Sheet.Layout().Labels);
  EXPECT_EQ(back.Plate->Standards.Text(), state.Plate->Standards.Text());
  EXPECT_EQ(back.Plate->Dilutions.Text(), state.Plate->Dilutions.Text());
  EXPECT_EQ(back.Plate->Qcs.Text(), state.Plate->Qcs.Text());
  EXPECT_FALSE(back.Plate->BlankBackground);
  // And the plate still imports as it did.
  EXPECT_TRUE(ReadPlateImport(back.Plate->Sheet, back.Plate->Standards, back.Plate->Dilutions,
                              back.Plate->Qcs)
                  .Readable());
}

TEST(WorkFileTest, TheTextIsJsonOfOurFormatWithTheResultsAsGiven) {
  const QString results =
      QStringLiteral("{\"curveItem\": 5, \"rSquared\": 0.9987, \"x\": [1, 2.5]}");
  const QDateTime saved(QDate(2024, 4, 12), QTime(14, 3, 27), Qt::OffsetFromUTC, 7200);
  const QByteArray text = WriteWorkFile(RichState(), results, {}, saved);
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(text, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  EXPECT_EQ(json["format"].toString(), QStringLiteral("kalvora-calc-session"));
  EXPECT_EQ(json["version"].toInt(), 1);
  EXPECT_TRUE(json["program"].toString().startsWith(QStringLiteral("Kalvora Calc ")));
  EXPECT_EQ(json["saved"].toString(), QStringLiteral("2024-04-12T14:03:27+02:00"));
  EXPECT_EQ(json["results"].toObject()["rSquared"].toDouble(), 0.9987);
  EXPECT_TRUE(text.contains("\n  \"inputs\": {\n    \"curve\": \"5pl\",\n"))
      << text.left(400).constData();

  const WorkFileRead read = ReadWorkFile(text);
  ASSERT_TRUE(read.File);
  EXPECT_TRUE(SameResults(read.File->Results, results.toUtf8()));
  EXPECT_FALSE(SameResults(
      read.File->Results, QByteArray("{\"curveItem\": 5, \"rSquared\": 0.9988, \"x\": [1, 2.5]}")));
  EXPECT_EQ(read.File->Saved, QStringLiteral("2024-04-12T14:03:27+02:00"));
  // Without results and time: what compares two states.
  EXPECT_EQ(WorkStateKey(read.File->State), WorkStateKey(RichState()));
}

TEST(WorkFileTest, MembersOfANewerVersionAreKeptWhereTheyStood) {
  QByteArray text = WriteWorkFile(RichState(), {}, {}, QDateTime::currentDateTime());
  text.replace("\"version\": 1", "\"version\": 3");
  text.replace("\"inputs\": {",
               "\"inputs\": {\"smoothing\": {\"order\": 2, \"span\": 0.30000000000000004},");
  text.replace("\"assay\": {", "\"assay\": {\"matrix\": \"serum\",");
  text.insert(text.lastIndexOf('}'), ", \"audit\": [{\"who\": \"lab\"}, null]");
  const WorkFileRead read = ReadWorkFile(text);
  ASSERT_TRUE(read.File) << WorkFileProblemText(read.Problem).toStdString();
  ASSERT_EQ(read.File->Unknown.count(QStringLiteral("inputs")), 1u);

  const QByteArray again =
      WriteWorkFile(read.File->State, {}, read.File->Unknown, QDateTime::currentDateTime());
  const QJsonObject json = QJsonDocument::fromJson(again).object();
  EXPECT_EQ(json["inputs"].toObject()["smoothing"].toObject()["span"].toDouble(), 0.1 + 0.2);
  EXPECT_EQ(json["assay"].toObject()["matrix"].toString(), QStringLiteral("serum"));
  EXPECT_EQ(json["audit"].toArray().size(), 2);
  EXPECT_EQ(json["version"].toInt(), 1);  // written by this version
  EXPECT_EQ(WorkStateKey(ReadBack(again)), WorkStateKey(RichState()));
}

struct Damage {
  const char* name;
  QByteArray (*make)(const QByteArray& good);
  WorkFileProblemKind kind;
  const char* path;  // the key path the problem names
};

QByteArray Replaced(const QByteArray& good, const char* from, const char* to) {
  QByteArray text = good;
  EXPECT_TRUE(text.contains(from)) << from;
  return text.replace(from, to);
}

const Damage kDamages[] = {
    {"truncated", [](const QByteArray& g) { return g.left(g.size() / 2); },
     WorkFileProblemKind::NotJson, ""},
    {"empty", [](const QByteArray&) { return QByteArray(); }, WorkFileProblemKind::NotJson, ""},
    {"trailing garbage", [](const QByteArray& g) { return g + "x"; }, WorkFileProblemKind::NotJson,
     ""},
    {"not UTF-8", [](const QByteArray& g) { return Replaced(g, "样品 2", "\xD1\xF9\xC6\xB7 2"); },
     WorkFileProblemKind::NotUtf8, ""},
    {"an array", [](const QByteArray&) { return QByteArray("[1, 2]"); },
     WorkFileProblemKind::NotWorkFile, ""},
    {"another program's JSON", [](const QByteArray&) { return QByteArray("{\"name\": \"x\"}"); },
     WorkFileProblemKind::NotWorkFile, "format"},
    {"another format",
     [](const QByteArray& g) { return Replaced(g, "kalvora-calc-session", "prism"); },
     WorkFileProblemKind::NotWorkFile, "format"},
    {"version 0",
     [](const QByteArray& g) { return Replaced(g, "\"version\": 1", "\"version\": 0"); },
     WorkFileProblemKind::BadValue, "version"},
    {"no inputs", [](const QByteArray& g) { return Replaced(g, "\"inputs\"", "\"inputz\""); },
     WorkFileProblemKind::Missing, "inputs"},
    {"a curve by number",
     [](const QByteArray& g) { return Replaced(g, "\"curve\": \"5pl\"", "\"curve\": 6"); },
     WorkFileProblemKind::WrongType, "inputs.curve"},
    {"an unknown curve",
     [](const QByteArray& g) { return Replaced(g, "\"curve\": \"5pl\"", "\"curve\": \"6pl\""); },
     WorkFileProblemKind::BadValue, "inputs.curve"},
    {"a transform out of range",
     [](const QByteArray& g) { return Replaced(g, "\"xTransform\": 2", "\"xTransform\": 7"); },
     WorkFileProblemKind::BadValue, "inputs.xTransform"},
    {"a margin above 1",
     [](const QByteArray& g) {
       return Replaced(g, "\"upperMargin\": 1", "\"upperMargin\": 1e308");
     },
     WorkFileProblemKind::BadValue, "estimates.upperMargin"},
    {"a row twice", [](const QByteArray& g) { return Replaced(g, "\"row\": 2,", "\"row\": 1,"); },
     WorkFileProblemKind::Duplicate, "table[1].row"},
    {"row 128", [](const QByteArray& g) { return Replaced(g, "\"row\": 2,", "\"row\": 128,"); },
     WorkFileProblemKind::BadValue, "table[1].row"},
    {"a tab in a cell", [](const QByteArray& g) { return Replaced(g, "\" 1e3 \"", "\"1\\te3\""); },
     WorkFileProblemKind::BadValue, "table[16].x"},
    {"a key twice",
     [](const QByteArray& g) {
       return Replaced(g, "\"generalForm\": true", "\"generalForm\": true, \"generalForm\": false");
     },
     WorkFileProblemKind::Duplicate, "inputs.generalForm"},
    {"a limit out of range",
     [](const QByteArray& g) { return Replaced(g, "\"reLimit\": 15", "\"reLimit\": 0"); },
     WorkFileProblemKind::BadValue, "assay.limits.reLimit"},
    {"a dilution of 0",
     [](const QByteArray& g) { return Replaced(g, "\"dilution\": 10", "\"dilution\": 0"); },
     WorkFileProblemKind::BadValue, "assay.samples[1].dilution"},
    {"a response as text",
     [](const QByteArray& g) {
       return Replaced(g, "\"response\": 1.93", "\"response\": \"1.93\"");
     },
     WorkFileProblemKind::WrongType, "assay.samples[1].response"},
    {"a well off the plate",
     [](const QByteArray& g) { return Replaced(g, "\"A1\": \"3,0827\"", "\"M1\": \"3,0827\""); },
     WorkFileProblemKind::BadValue, "plate.responses.M1"},
    {"a plate of 7 rows",
     [](const QByteArray& g) { return Replaced(g, "\"rows\": 8", "\"rows\": 7"); },
     WorkFileProblemKind::BadValue, "plate.rows"},
    {"nested too deep",
     [](const QByteArray& g) {
       return Replaced(
           g, "\"assay\": {",
           "\"deep\": " + QByteArray(100, '[') + QByteArray(100, ']') + ", \"assay\": {");
     },
     WorkFileProblemKind::BadValue, ""},
};

TEST(WorkFileTest, DamagedAndForeignTextsAreRefusedWithThePlaceOfTheProblem) {
  const QByteArray good = WriteWorkFile(RichState(), {}, {}, QDateTime::currentDateTime());
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const WorkFileRead read = ReadWorkFile(damage.make(good));
    EXPECT_FALSE(read.File);
    EXPECT_EQ(read.Problem.Kind, damage.kind) << WorkFileProblemText(read.Problem).toStdString();
    EXPECT_EQ(read.Problem.Path, QString::fromUtf8(damage.path));
    EXPECT_FALSE(WorkFileProblemText(read.Problem).isEmpty());
    EXPECT_FALSE(WorkFileProblemWords(read.Problem).isEmpty());
  }
}

TEST(WorkFileTest, ProblemsAreWordedWithTheirPlace) {
  const QByteArray good = WriteWorkFile(RichState(), {}, {}, QDateTime::currentDateTime());
  const WorkFileRead transform =
      ReadWorkFile(Replaced(good, "\"xTransform\": 2", "\"xTransform\": 7"));
  EXPECT_EQ(WorkFileProblemText(transform.Problem),
            QStringLiteral("inputs.xTransform: expected a whole number from 0 to 6"));
  EXPECT_EQ(WorkFileProblemWords(transform.Problem),
            QStringLiteral("inputs.xTransform: 应为 0 到 6 之间的整数"));
  const WorkFileRead truncated =
      ReadWorkFile("{\"format\": \"kalvora-calc-session\",\n  \"version\": ");
  EXPECT_EQ(truncated.Problem.Line, 2);
  EXPECT_TRUE(WorkFileProblemText(truncated.Problem).startsWith(QStringLiteral("line 2, column ")));
}

TEST(WorkFileTest, AFileIsReadWithinItsLimitAndAsItsBytes) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("run.kcalc"));
  WorkState state = RichState();
  state.Wells[0].Name = QStringLiteral("P\u00A001");  // a no-break space stays one
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("\xEF\xBB\xBF" + WriteWorkFile(state, {}, {}, QDateTime::currentDateTime()));
  file.close();
  const WorkFileRead read = LoadWorkFile(path);
  ASSERT_TRUE(read.File) << WorkFileProblemText(read.Problem).toStdString();
  EXPECT_EQ(read.File->State.Wells[0].Name, QStringLiteral("P\u00A001"));

  EXPECT_EQ(LoadWorkFile(dir.filePath(QStringLiteral("none.kcalc"))).Problem.Kind,
            WorkFileProblemKind::Unreadable);
  EXPECT_EQ(LoadWorkFile(dir.path()).Problem.Kind, WorkFileProblemKind::Unreadable);
}

}  // namespace
}  // namespace workbench
