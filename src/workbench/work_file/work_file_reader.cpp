// The reading half of work_file.h.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <QStringList>
#include <functional>
#include <limits>
#include <string_view>

#include "assay/assay_limits.h"
#include "core/files/text_file.h"
#include "core/fit/curve_items.h"
#include "core/table/data_table.h"
#include "workbench/work_file/json_fields.h"
#include "workbench/work_file/work_file.h"
#include "workbench/work_file/work_file_names.h"

namespace workbench {

namespace {

using json::Members;
using json::Wanted;
using Kind = WorkFileProblemKind;

// Deeper than anything we write; bounds the writer's recursion over kept members.
constexpr int kMaxNesting = 64;
constexpr rapidjson::SizeType kMaxSamples = 100000;
constexpr rapidjson::SizeType kMaxListEntries = 10000;
constexpr rapidjson::SizeType kMaxTableRows = 10000;
constexpr int kTransformCount = 7;

WorkFileRead Refused(WorkFileProblem problem) { return WorkFileRead{std::nullopt, problem}; }

// How deep objects and arrays nest in the text, strings skipped.
int NestingDepth(const QByteArray& text) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      deepest = std::max(deepest, ++depth);
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return deepest;
}

// The line and column (from 1) of a byte offset.
std::pair<int, int> LineAndColumn(const QByteArray& text, std::size_t offset) {
  int line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < static_cast<std::size_t>(text.size()); ++i) {
    if (text[static_cast<qsizetype>(i)] == '\n') {
      ++line;
      column = 1;
    } else if ((text[static_cast<qsizetype>(i)] & 0xC0) != 0x80) {
      ++column;  // a character, not a continuation byte of one
    }
  }
  return {line, column};
}

double PositiveAt(const rapidjson::Value& value, const QString& path) {
  const double number = json::NumberAt(value, path);
  if (!(number > 0)) {
    json::Fail(Kind::BadValue, path,
               {QStringLiteral("a number above 0"), QStringLiteral("大于 0 的数")});
  }
  return number;
}

// A text that a cell of the data table can hold.
QString CellText(const rapidjson::Value& value, const QString& path) {
  const QString text = json::StringAt(value, path);
  if (!core::IsCellText(text)) {
    json::Fail(Kind::BadValue, path,
               {QStringLiteral("a text without tabs, line breaks or control characters"),
                QStringLiteral("不含制表符、换行或控制字符的文本")});
  }
  return text;
}

core::DataTable ReadTable(const rapidjson::Value& value) {
  const QString path = QStringLiteral("table");
  core::DataTable table;
  std::vector<bool> seen(core::DataTable::kRowCount, false);
  const auto rows = json::ArrayAt(value, path, kMaxTableRows);
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    Members row(rows[i], json::ElementPath(path, i));
    const int number = row.Integer("row", 1, core::DataTable::kLastRow);
    if (seen[static_cast<std::size_t>(number)]) {
      json::Fail(Kind::Duplicate, row.PathOf("row"), {});
    }
    seen[static_cast<std::size_t>(number)] = true;
    table.SetCell(core::DataTable::kXColumn, number, CellText(row.Get("x"), row.PathOf("x")));
    table.SetCell(core::DataTable::kYColumn, number, CellText(row.Get("y"), row.PathOf("y")));
    if (row.Bool("excluded")) table.ToggleExclusion(number);
  }
  return table;
}

int CurveItemAt(Members& inputs) {
  const QString name = inputs.String("curve");
  const int item = core::CurveItemNamed(name);
  if (item < 0) {
    QStringList names;
    for (const core::CurveItem& curve : core::CurveItems()) names << curve.name;
    json::Fail(Kind::BadValue, inputs.PathOf("curve"),
               {QStringLiteral("one of ") + names.join(QStringLiteral(", ")),
                QStringLiteral(" ") + names.join(QStringLiteral(", ")) + QStringLiteral(" 之一")});
  }
  return item;
}

core::Weighting WeightingAt(Members& inputs) {
  const std::optional<core::Weighting> weighting =
      core::WeightingFromName(inputs.String("weighting"));
  if (!weighting) {
    json::Fail(Kind::BadValue, inputs.PathOf("weighting"),
               {QStringLiteral("one of none, 1/y, 1/y2, 1/x, 1/x2"),
                QStringLiteral(" none, 1/y, 1/y2, 1/x, 1/x2 之一")});
  }
  return *weighting;
}

void ReadInputs(Members inputs, core::AppState& state, UnknownMembers& unknown) {
  core::CalcInputs& in = state.Inputs;
  in.CurveItem = CurveItemAt(inputs);
  state.CurveCode = core::CurveItems()[static_cast<std::size_t>(in.CurveItem)].curveCode;
  in.GeneralForm = inputs.Bool("generalForm");
  in.ConstantTerm = inputs.Bool("constantTerm");
  in.SubtractBackground = inputs.Bool("subtractBackground");
  in.BackgroundText = CellText(inputs.Get("background"), inputs.PathOf("background"));
  in.XTransform = inputs.Integer("xTransform", 0, kTransformCount - 1);
  in.YTransform = inputs.Integer("yTransform", 0, kTransformCount - 1);
  in.XTitle = CellText(inputs.Get("xTitle"), inputs.PathOf("xTitle"));
  in.YTitle = CellText(inputs.Get("yTitle"), inputs.PathOf("yTitle"));
  in.Weight = WeightingAt(inputs);
  inputs.KeepUnread(unknown);
}

double MarginAt(Members& estimates, const char* key) {
  const double margin = estimates.Number(key);
  if (!(margin >= 0 && margin <= 1)) {
    json::Fail(Kind::BadValue, estimates.PathOf(key),
               {QStringLiteral("a number from 0 to 1"), QStringLiteral(" 0 到 1 之间的数")});
  }
  return margin;
}

catalogue::InitialParamsAnswer AnswerAt(const rapidjson::Value& value, const QString& path) {
  if (value.IsNull()) return std::nullopt;
  const auto numbers = json::ArrayAt(value, path, kMaxAnswerValues);
  if (numbers.Empty()) {
    json::Fail(Kind::BadValue, path,
               {QStringLiteral("null or 1 to 5 numbers"), QStringLiteral(" null 或 1 到 5 个数")});
  }
  std::vector<double> values;
  for (rapidjson::SizeType i = 0; i < numbers.Size(); ++i)
    values.push_back(json::NumberAt(numbers[i], json::ElementPath(path, i)));
  return values;
}

void ReadEstimates(Members estimates, core::AppState& state, UnknownMembers& unknown) {
  state.Estimates.UpperMargin = MarginAt(estimates, "upperMargin");
  state.Estimates.LowerMargin = MarginAt(estimates, "lowerMargin");
  state.Estimates.AskInitialParams = estimates.Bool("askInitialParams");
  const QString path = estimates.PathOf("initialParams");
  const auto answers = json::ArrayAt(estimates.Get("initialParams"), path, kMaxAnswers);
  for (rapidjson::SizeType i = 0; i < answers.Size(); ++i)
    state.InitialParams.push_back(AnswerAt(answers[i], json::ElementPath(path, i)));
  estimates.KeepUnread(unknown);
}

QStringList EntriesAt(Members& lists, const char* key) {
  QStringList entries;
  const auto values = json::ArrayAt(lists.Get(key), lists.PathOf(key), kMaxListEntries);
  for (rapidjson::SizeType i = 0; i < values.Size(); ++i)
    entries << json::StringAt(values[i], json::ElementPath(lists.PathOf(key), i));
  return entries;
}

void ReadLists(Members lists, core::AppState& state, UnknownMembers& unknown) {
  state.XFromYInputs = EntriesAt(lists, "xFromY");
  state.YFromXInputs = EntriesAt(lists, "yFromX");
  lists.KeepUnread(unknown);
}

assay::AssaySettings ReadLimits(Members limits, UnknownMembers& unknown) {
  assay::AssaySettings read;
  for (const LimitKey& key : kLimitKeys) {
    const assay::LimitRange range = assay::RangeOf(key.Limit);
    const Wanted wanted{QStringLiteral("a number from %1 to %2").arg(range.Low).arg(range.High),
                        QStringLiteral(" %1 到 %2 之间的数").arg(range.Low).arg(range.High)};
    const double value =
        key.Limit == assay::AssayLimit::MinLevels
            ? limits.Integer(key.Key, static_cast<int>(range.Low), static_cast<int>(range.High))
            : limits.Number(key.Key);
    if (!assay::InRange(key.Limit, value))
      json::Fail(Kind::BadValue, limits.PathOf(key.Key), wanted);
    assay::SetLimit(read, key.Limit, value);
  }
  limits.KeepUnread(unknown);
  return read;
}

assay::SampleInput SampleAt(Members sample) {
  assay::SampleInput well;
  well.Name = CellText(sample.Get("name"), sample.PathOf("name"));
  if (well.Name.trimmed().isEmpty()) {
    json::Fail(Kind::BadValue, sample.PathOf("name"),
               {QStringLiteral("a name that is not empty"), QStringLiteral("非空的名称")});
  }
  if (const rapidjson::Value* unread = sample.Find("unread")) {
    well.Unread = CellText(*unread, sample.PathOf("unread"));
  } else {
    well.Response = sample.Number("response");
  }
  well.Dilution = PositiveAt(sample.Get("dilution"), sample.PathOf("dilution"));
  return well;
}

void ReadAssay(Members assay, WorkState& state, UnknownMembers& unknown) {
  state.Unit = CellText(assay.Get("unit"), assay.PathOf("unit"));
  state.Limits = ReadLimits(assay.Object("limits"), unknown);
  const QString path = assay.PathOf("samples");
  const auto samples = json::ArrayAt(assay.Get("samples"), path, kMaxSamples);
  for (rapidjson::SizeType i = 0; i < samples.Size(); ++i)
    state.Wells.push_back(SampleAt(Members(samples[i], json::ElementPath(path, i))));
  assay.Object("qcNominals")
      .Each([&](const QString& name, const rapidjson::Value& value, const QString& at) {
        state.QcNominals[name] = PositiveAt(value, at);
      });
  assay.KeepUnread(unknown);
}

plate::PlateFormat FormatAt(Members& plate) {
  const int rows = plate.Integer("rows", plate::kPlate96.Rows, plate::kPlate384.Rows);
  const int columns = plate.Integer("columns", plate::kPlate96.Columns, plate::kPlate384.Columns);
  const plate::PlateFormat format{rows, columns};
  if (format != plate::kPlate96 && format != plate::kPlate384) {
    json::Fail(Kind::BadValue, plate.PathOf("columns"),
               {QStringLiteral("a plate of 8 rows by 12 columns or 16 by 24"),
                QStringLiteral(" 8 行 12 列或 16 行 24 列的板")});
  }
  return format;
}

// The wells' texts by their names, each on the plate once.
void ReadWells(Members wells,
               const plate::PlateFormat& format,
               const std::function<void(int well, const QString& text)>& set) {
  std::vector<bool> seen(static_cast<std::size_t>(format.WellCount()), false);
  wells.Each([&](const QString& name, const rapidjson::Value& value, const QString& at) {
    const std::optional<plate::Well> well = plate::ParseWellName(name);
    if (!well || !plate::Contains(format, *well)) {
      json::Fail(Kind::BadValue, at,
                 {QStringLiteral("a well of the plate (A1 to %1)")
                      .arg(plate::WellName({format.Rows - 1, format.Columns - 1})),
                  QStringLiteral("板上的孔 (A1 到 %1)")
                      .arg(plate::WellName({format.Rows - 1, format.Columns - 1}))});
    }
    const int index = plate::WellIndex(format, *well);
    if (seen[static_cast<std::size_t>(index)]) json::Fail(Kind::Duplicate, at, {});
    seen[static_cast<std::size_t>(index)] = true;
    set(index, CellText(value, at));
  });
}

void ReadTableRows(Members& plate, const char* key, PlateTableSheet& table) {
  const QString path = plate.PathOf(key);
  const auto rows = json::ArrayAt(plate.Get(key), path, kMaxTableRows);
  for (rapidjson::SizeType i = 0; i < rows.Size(); ++i) {
    const QString rowPath = json::ElementPath(path, i);
    const auto cells = json::ArrayAt(rows[i], rowPath, PlateTableSheet::kColumnCount);
    if (cells.Size() != PlateTableSheet::kColumnCount) {
      json::Fail(Kind::BadValue, rowPath,
                 {QStringLiteral("a name and a value"), QStringLiteral("名称和数值两项")});
    }
    for (int c = 0; c < PlateTableSheet::kColumnCount; ++c) {
      const auto column = static_cast<rapidjson::SizeType>(c);
      table.SetCell(static_cast<int>(i), c,
                    CellText(cells[column], json::ElementPath(rowPath, column)));
    }
  }
}

PlateRecord ReadPlate(Members plate, UnknownMembers& unknown) {
  PlateRecord record;
  const plate::PlateFormat format = FormatAt(plate);
  record.Sheet.SetFormat(format);
  ReadWells(plate.Object("responses"), format,
            [&](int well, const QString& text) { record.Sheet.SetResponse(well, text); });
  ReadWells(plate.Object("layout"), format,
            [&](int well, const QString& text) { record.Sheet.SetLabel(well, text); });
  ReadTableRows(plate, "standards", record.Standards);
  ReadTableRows(plate, "dilutions", record.Dilutions);
  ReadTableRows(plate, "qcs", record.Qcs);
  record.BlankBackground = plate.Bool("blankBackground");
  plate.KeepUnread(unknown);
  return record;
}

// The outermost object: ours, of a version we read.
void CheckFormat(Members& top) {
  const rapidjson::Value* format = top.Find("format");
  if (format == nullptr || !format->IsString() ||
      std::string_view(format->GetString()) != kWorkFileFormat) {
    json::Fail(Kind::NotWorkFile, QStringLiteral("format"),
               {QStringLiteral("\"format\" is not \"%1\"").arg(QLatin1String(kWorkFileFormat)),
                QStringLiteral("\"format\" 不是 \"%1\"").arg(QLatin1String(kWorkFileFormat))});
  }
  top.Integer("version", 1, std::numeric_limits<int>::max());
}

WorkFile ReadDocument(const rapidjson::Value& document) {
  if (!document.IsObject()) {
    json::Fail(Kind::NotWorkFile, QString(),
               {QStringLiteral("not a JSON object"), QStringLiteral("不是 JSON 对象")});
  }
  WorkFile file;
  Members top(document, QString());
  CheckFormat(top);
  if (const rapidjson::Value* program = top.Find("program"))
    file.Program = json::StringAt(*program, QStringLiteral("program"));
  if (const rapidjson::Value* saved = top.Find("saved"))
    file.Saved = json::StringAt(*saved, QStringLiteral("saved"));
  WorkState& state = file.State;
  state.Table = ReadTable(top.Get("table"));
  ReadInputs(top.Object("inputs"), state.Calc, file.Unknown);
  ReadEstimates(top.Object("estimates"), state.Calc, file.Unknown);
  ReadLists(top.Object("lists"), state.Calc, file.Unknown);
  ReadAssay(top.Object("assay"), state, file.Unknown);
  if (top.Find("plate") != nullptr) state.Plate = ReadPlate(top.Object("plate"), file.Unknown);
  if (const rapidjson::Value* results = top.Find("results")) {
    Members(*results, QStringLiteral("results"));  // an object
    file.Results = json::JsonText(*results);
  }
  top.KeepUnread(file.Unknown);
  return file;
}

}  // namespace

WorkFileRead ReadWorkFile(const QByteArray& bytes) {
  if (NestingDepth(bytes) > kMaxNesting) {
    WorkFileProblem problem;
    problem.Kind = Kind::BadValue;
    problem.Detail = QStringLiteral("at most %1 levels of nesting").arg(kMaxNesting);
    problem.DetailWords = QStringLiteral("嵌套不超过 %1 层").arg(kMaxNesting);
    return Refused(problem);
  }
  rapidjson::Document document;
  document.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag |
                 rapidjson::kParseValidateEncodingFlag>(bytes.constData(),
                                                        static_cast<std::size_t>(bytes.size()));
  if (document.GetParseError() == rapidjson::kParseErrorStringInvalidEncoding) {
    WorkFileProblem problem;
    problem.Kind = Kind::NotUtf8;
    return Refused(problem);
  }
  if (document.HasParseError()) {
    WorkFileProblem problem;
    problem.Kind = Kind::NotJson;
    std::tie(problem.Line, problem.Column) = LineAndColumn(bytes, document.GetErrorOffset());
    problem.Detail = QString::fromUtf8(rapidjson::GetParseError_En(document.GetParseError()));
    return Refused(problem);
  }
  try {
    return WorkFileRead{ReadDocument(document), {}};
  } catch (const json::JsonFieldFailure& failure) {
    return Refused(failure.Problem());
  }
}

// The bytes as they are: a work file is UTF-8 (which the parser checks), and its texts are kept
// exactly, without the readers' usual decoding (which turns no-break spaces into blanks).
WorkFileRead LoadWorkFile(const QString& path) {
  core::FileBytes file = core::ReadFileBytes(path, kWorkFileLimit);
  if (!file.Ok()) {
    WorkFileProblem problem;
    problem.Kind = Kind::Unreadable;
    problem.Detail = core::FileProblemText(file);
    return Refused(problem);
  }
  if (file.Bytes.startsWith("\xEF\xBB\xBF")) file.Bytes.remove(0, 3);
  return ReadWorkFile(file.Bytes);
}

bool SameResults(const QByteArray& a, const QByteArray& b) {
  rapidjson::Document first, second;
  first.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(
      a.constData(), static_cast<std::size_t>(a.size()));
  second.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(
      b.constData(), static_cast<std::size_t>(b.size()));
  return !first.HasParseError() && !second.HasParseError() && first == second;
}

}  // namespace workbench
