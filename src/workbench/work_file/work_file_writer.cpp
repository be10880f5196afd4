// The writing half of work_file.h.
#include "core/fit/curve_items.h"
#include "core/settings/program_version.h"
#include "workbench/work_file/json_copy.h"
#include "workbench/work_file/work_file.h"
#include "workbench/work_file/work_file_names.h"

namespace workbench {

namespace {

using assay::JsonWriter;

// The members of the object at path that a newer version wrote and this one did not read.
void Unknown(JsonWriter& json, const UnknownMembers& unknown, const QString& path) {
  const auto kept = unknown.find(path);
  if (kept == unknown.end()) return;
  for (const UnknownMember& member : kept->second) {
    json.Key(member.Key);
    WriteJsonText(json, member.Json);
  }
}

// Every row that holds text or is excluded, as entered.
void Table(JsonWriter& json, const core::DataTable& table) {
  json.StartArray();
  for (int row = 1; row <= core::DataTable::kLastRow; ++row) {
    const QString& x = table.Cell(core::DataTable::kXColumn, row);
    const QString& y = table.Cell(core::DataTable::kYColumn, row);
    if (x.isEmpty() && y.isEmpty() && !table.IsExcluded(row)) continue;
    json.StartObject();
    json.Key("row").Int(row);
    json.Key("x").String(x);
    json.Key("y").String(y);
    json.Key("excluded").Bool(table.IsExcluded(row));
    json.EndObject();
  }
  json.EndArray();
}

void Inputs(JsonWriter& json, const core::CalcInputs& in, const UnknownMembers& unknown) {
  json.StartObject();
  json.Key("curve").String(core::CurveItems()[static_cast<std::size_t>(in.CurveItem)].name);
  json.Key("generalForm").Bool(in.GeneralForm);
  json.Key("constantTerm").Bool(in.ConstantTerm);
  json.Key("subtractBackground").Bool(in.SubtractBackground);
  json.Key("background").String(in.BackgroundText);
  json.Key("xTransform").Int(in.XTransform);
  json.Key("yTransform").Int(in.YTransform);
  json.Key("xTitle").String(in.XTitle);
  json.Key("yTitle").String(in.YTitle);
  json.Key("weighting").String(core::WeightingName(in.Weight));
  Unknown(json, unknown, QStringLiteral("inputs"));
  json.EndObject();
}

void Estimates(JsonWriter& json, const core::AppState& state, const UnknownMembers& unknown) {
  json.StartObject();
  json.Key("upperMargin").Number(state.Estimates.UpperMargin);
  json.Key("lowerMargin").Number(state.Estimates.LowerMargin);
  json.Key("askInitialParams").Bool(state.Estimates.AskInitialParams);
  json.Key("initialParams").StartArray();
  for (const catalogue::InitialParamsAnswer& answer : state.InitialParams) {
    if (answer) {
      json.Numbers(*answer);
    } else {
      json.Null();
    }
  }
  json.EndArray();
  Unknown(json, unknown, QStringLiteral("estimates"));
  json.EndObject();
}

void Lists(JsonWriter& json, const core::AppState& state, const UnknownMembers& unknown) {
  json.StartObject();
  json.Key("xFromY").Strings(state.XFromYInputs);
  json.Key("yFromX").Strings(state.YFromXInputs);
  Unknown(json, unknown, QStringLiteral("lists"));
  json.EndObject();
}

void Limits(JsonWriter& json, const assay::AssaySettings& limits, const UnknownMembers& unknown) {
  json.StartObject();
  for (const LimitKey& key : kLimitKeys) {
    if (key.Limit == assay::AssayLimit::MinLevels) {
      json.Key(key.Key).Int(limits.MinLevels);
    } else {
      json.Key(key.Key).Number(assay::LimitValue(limits, key.Limit));
    }
  }
  Unknown(json, unknown, QStringLiteral("assay.limits"));
  json.EndObject();
}

void Samples(JsonWriter& json, const std::vector<assay::SampleInput>& wells) {
  json.StartArray();
  for (const assay::SampleInput& well : wells) {
    json.StartObject();
    json.Key("name").String(well.Name);
    if (well.Unread.isEmpty()) {
      json.Key("response").Number(well.Response);
    } else {
      json.Key("unread").String(well.Unread);
    }
    json.Key("dilution").Number(well.Dilution);
    json.EndObject();
  }
  json.EndArray();
}

void Assay(JsonWriter& json, const WorkState& state, const UnknownMembers& unknown) {
  json.StartObject();
  json.Key("unit").String(state.Unit);
  Limits(json.Key("limits"), state.Limits, unknown);
  Samples(json.Key("samples"), state.Wells);
  json.Key("qcNominals").StartObject();
  for (const auto& [name, nominal] : state.QcNominals) json.Key(name).Number(nominal);
  json.EndObject();
  Unknown(json, unknown, QStringLiteral("assay"));
  json.EndObject();
}

// The filled wells only, by name.
void Wells(JsonWriter& json, const plate::PlateFormat& format, const std::vector<QString>& texts) {
  json.StartObject();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].isEmpty()) continue;
    json.Key(plate::WellName(plate::WellAt(format, static_cast<int>(i)))).String(texts[i]);
  }
  json.EndObject();
}

void TableRows(JsonWriter& json, const PlateTableSheet& table) {
  json.StartArray();
  for (int row = 0; row < table.RowCount(); ++row) {
    json.Strings(
        {table.Cell(row, PlateTableSheet::kName), table.Cell(row, PlateTableSheet::kValue)});
  }
  json.EndArray();
}

void Plate(JsonWriter& json, const PlateRecord& plate, const UnknownMembers& unknown) {
  const plate::PlateFormat& format = plate.Sheet.Format();
  json.StartObject();
  json.Key("rows").Int(format.Rows);
  json.Key("columns").Int(format.Columns);
  Wells(json.Key("responses"), format, plate.Sheet.Responses().Texts);
  Wells(json.Key("layout"), format, plate.Sheet.Layout().Labels);
  TableRows(json.Key("standards"), plate.Standards);
  TableRows(json.Key("dilutions"), plate.Dilutions);
  TableRows(json.Key("qcs"), plate.Qcs);
  json.Key("blankBackground").Bool(plate.BlankBackground);
  Unknown(json, unknown, QStringLiteral("plate"));
  json.EndObject();
}

// The local time with its offset from UTC: "2024-04-12T14:03:27+02:00".
QString TimeText(const QDateTime& time) {
  return time.toOffsetFromUtc(time.offsetFromUtc()).toString(Qt::ISODate);
}

}  // namespace

QByteArray WriteWorkFile(const WorkState& state,
                         const QString& results,
                         const UnknownMembers& unknown,
                         const std::optional<QDateTime>& saved) {
  JsonWriter json(JsonWriter::Layout::Nested);
  json.StartObject();
  json.Key("format").String(QString::fromLatin1(kWorkFileFormat));
  json.Key("version").Int(kWorkFileVersion);
  if (saved) {
    json.Key("program").String(QStringLiteral("Kalvora Calc ") + core::ProgramVersion());
    json.Key("saved").String(TimeText(*saved));
  }
  Table(json.Key("table"), state.Table);
  Inputs(json.Key("inputs"), state.Calc.Inputs, unknown);
  Estimates(json.Key("estimates"), state.Calc, unknown);
  Lists(json.Key("lists"), state.Calc, unknown);
  Assay(json.Key("assay"), state, unknown);
  if (state.Plate) Plate(json.Key("plate"), *state.Plate, unknown);
  if (!results.isEmpty()) {
    json.Key("results");
    WriteJsonText(json, results.toUtf8());
  }
  Unknown(json, unknown, QString());
  json.EndObject();
  return (json.Text() + u'\n').toUtf8();
}

QByteArray WorkStateKey(const WorkState& state) {
  return WriteWorkFile(state, QString(), {}, std::nullopt);
}

}  // namespace workbench
