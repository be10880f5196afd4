#include "workbench/work_file/json_copy.h"

#include <rapidjson/document.h>

#include <QString>

namespace workbench {

namespace {

QString Text(const rapidjson::Value& value) {
  return QString::fromUtf8(value.GetString(), static_cast<qsizetype>(value.GetStringLength()));
}

void Copy(assay::JsonWriter& writer, const rapidjson::Value& value) {
  if (value.IsObject()) {
    writer.StartObject();
    for (const auto& member : value.GetObject()) {
      writer.Key(Text(member.name));
      Copy(writer, member.value);
    }
    writer.EndObject();
  } else if (value.IsArray()) {
    writer.StartArray();
    for (const rapidjson::Value& element : value.GetArray()) Copy(writer, element);
    writer.EndArray();
  } else if (value.IsString()) {
    writer.String(Text(value));
  } else if (value.IsBool()) {
    writer.Bool(value.GetBool());
  } else if (value.IsInt64()) {
    writer.Int(value.GetInt64());
  } else if (value.IsNumber()) {
    writer.Number(value.GetDouble());
  } else {
    writer.Null();
  }
}

}  // namespace

void WriteJsonText(assay::JsonWriter& writer, const QByteArray& json) {
  rapidjson::Document document;
  document.Parse<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(
      json.constData(), static_cast<std::size_t>(json.size()));
  Copy(writer, document);
}

}  // namespace workbench
