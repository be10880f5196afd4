// The JSON writer: the command line's layouts, members in the order written, and numbers in the
// shortest text that reads back as the same double.
#include "assay/output/json_writer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

namespace assay {
namespace {

TEST(JsonWriterTest, NumbersAreTheShortestTextOfTheirDouble) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0725, "0.0725"},
      {1.905, "1.905"},
      {0.1 + 0.2, "0.30000000000000004"},  // not 0.3: that is another double
      {10, "10"},
      {-3, "-3"},
      {-0.0, "-0"},
      {1e-7, "1e-07"},
      {2.5e300, "2.5e+300"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    JsonWriter json;
    json.StartArray();
    json.Number(c.value);
    json.EndArray();
    EXPECT_EQ(json.Text().toStdString(), std::string("[") + c.text + "]") << c.text;
    if (std::isfinite(c.value)) {
      EXPECT_EQ(QJsonDocument::fromJson(json.Text().toUtf8()).array()[0].toDouble(), c.value);
    }
  }
}

TEST(JsonWriterTest, TheOutermostMembersStandOnLinesOfTheirOwn) {
  JsonWriter json(JsonWriter::Layout::Lines);
  json.StartObject();
  json.Key("name").String(QStringLiteral("样品 \"A\"\t1"));
  json.Key("values").Numbers(std::vector<std::optional<double>>{0.5, std::nullopt});
  json.Key("inner").StartObject();
  json.Key("empty").StartArray();
  json.EndArray();
  json.Key("count").OptionalInt(3);
  json.EndObject();
  json.Key("ok").Bool(true);
  json.EndObject();
  EXPECT_EQ(json.Text().toStdString(),
            "{\n"
            "  \"name\": \"样品 \\\"A\\\"\\t1\",\n"
            "  \"values\": [0.5, null],\n"
            "  \"inner\": {\"empty\": [], \"count\": 3},\n"
            "  \"ok\": true\n"
            "}");

  JsonWriter inline_;
  inline_.StartObject();
  inline_.Key("b").Int(1);
  inline_.Key("a").OptionalString(std::nullopt);
  inline_.EndObject();
  EXPECT_EQ(inline_.Text().toStdString(), "{\"b\": 1, \"a\": null}");
}

// The layout --read-plate prints: every member and element on its own line, two blanks a level,
// empty containers closed on their own line.
TEST(JsonWriterTest, ThePrettyLayoutIndentsEveryLevel) {
  JsonWriter json(JsonWriter::Layout::Pretty);
  json.StartObject();
  json.Key("format").String(QStringLiteral("text-tab"));
  json.Key("blocks").StartArray();
  json.StartObject();
  json.Key("rows").Int(8);
  json.Key("wells").StartObject();
  json.Key("A1").Number(0.25);
  json.Key("A2").String(QStringLiteral("OVRFLW"));
  json.EndObject();
  json.Key("empty").StartObject();
  json.EndObject();
  json.EndObject();
  json.EndArray();
  json.Key("none").StartArray();
  json.EndArray();
  json.Key("layout").Null();
  json.EndObject();
  EXPECT_EQ(json.Utf8().toStdString(),
            "{\n"
            "  \"format\": \"text-tab\",\n"
            "  \"blocks\": [\n"
            "    {\n"
            "      \"rows\": 8,\n"
            "      \"wells\": {\n"
            "        \"A1\": 0.25,\n"
            "        \"A2\": \"OVRFLW\"\n"
            "      },\n"
            "      \"empty\": {}\n"
            "    }\n"
            "  ],\n"
            "  \"none\": [],\n"
            "  \"layout\": null\n"
            "}");
}

}  // namespace
}  // namespace assay
