#include "plate/reader/reader_json.h"

#include "assay/output/json_writer.h"

namespace plate {

namespace {

using assay::JsonWriter;

void Wells(JsonWriter& json, const ReaderBlock& block) {
  json.StartObject();
  for (int r = 0; r < block.Rows; ++r) {
    for (int c = 0; c < block.Columns; ++c) {
      const ReaderCell& cell = block.At({r, c});
      if (cell.Text.isEmpty()) continue;
      json.Key(WellName({r, c}));
      if (cell.Value) {
        json.Number(*cell.Value);
      } else {
        json.String(cell.Text);
      }
    }
  }
  json.EndObject();
}

void Block(JsonWriter& json, const ReaderBlock& block) {
  json.StartObject();
  json.Key("title").String(block.Title);
  json.Key("plate").OptionalString(block.Plate);
  json.Key("wavelength").Number(block.Wavelength);
  json.Key("rows").Int(block.Rows);
  json.Key("columns").Int(block.Columns);
  Wells(json.Key("wells"), block);
  json.EndObject();
}

void Layout(JsonWriter& json, const std::optional<ReaderLayout>& layout) {
  if (!layout) {
    json.Null();
    return;
  }
  json.StartObject();
  const PlateFormat& format = layout->Layout.Format;
  for (int i = 0; i < format.WellCount(); ++i) {
    const QString& label = layout->Layout.Labels[static_cast<std::size_t>(i)];
    if (label.isEmpty()) continue;
    json.Key(WellName(WellAt(format, i))).String(label);
  }
  json.EndObject();
}

}  // namespace

QByteArray ReaderFileJson(const ReaderFile& file) {
  JsonWriter json(JsonWriter::Layout::Pretty);
  json.StartObject();
  json.Key("format").String(file.FormatName());
  json.Key("blocks").StartArray();
  for (const ReaderBlock& block : file.Blocks) Block(json, block);
  json.EndArray();
  Layout(json.Key("layout"), file.Layout);
  json.EndObject();
  return json.Utf8() + '\n';
}

}  // namespace plate
