#include "plate/reader/reader_json.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <charconv>
#include <cmath>

namespace plate {

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void Text(Writer& writer, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  writer.String(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
}

void Key(Writer& writer, const char* key) { writer.Key(key); }

// std::to_chars gives the shortest digits that read back exactly; JSON has no NaN or infinity.
void Number(Writer& writer, double value) {
  if (!std::isfinite(value)) {
    writer.Null();
    return;
  }
  char digits[32];
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
  writer.RawValue(digits, static_cast<std::size_t>(end.ptr - digits), rapidjson::kNumberType);
}

void Wells(Writer& writer, const ReaderBlock& block) {
  writer.StartObject();
  for (int r = 0; r < block.Rows; ++r) {
    for (int c = 0; c < block.Columns; ++c) {
      const ReaderCell& cell = block.At({r, c});
      if (cell.Text.isEmpty()) continue;
      Text(writer, WellName({r, c}));
      if (cell.Value) {
        Number(writer, *cell.Value);
      } else {
        Text(writer, cell.Text);
      }
    }
  }
  writer.EndObject();
}

void Block(Writer& writer, const ReaderBlock& block) {
  writer.StartObject();
  Key(writer, "title");
  Text(writer, block.Title);
  Key(writer, "plate");
  if (block.Plate) {
    Text(writer, *block.Plate);
  } else {
    writer.Null();
  }
  Key(writer, "wavelength");
  if (block.Wavelength) {
    Number(writer, *block.Wavelength);
  } else {
    writer.Null();
  }
  Key(writer, "rows");
  writer.Int(block.Rows);
  Key(writer, "columns");
  writer.Int(block.Columns);
  Key(writer, "wells");
  Wells(writer, block);
  writer.EndObject();
}

void Layout(Writer& writer, const std::optional<ReaderLayout>& layout) {
  if (!layout) {
    writer.Null();
    return;
  }
  writer.StartObject();
  const PlateFormat& format = layout->Layout.Format;
  for (int i = 0; i < format.WellCount(); ++i) {
    const QString& label = layout->Layout.Labels[static_cast<std::size_t>(i)];
    if (label.isEmpty()) continue;
    Text(writer, WellName(WellAt(format, i)));
    Text(writer, label);
  }
  writer.EndObject();
}

}  // namespace

QByteArray ReaderFileJson(const ReaderFile& file) {
  rapidjson::StringBuffer buffer;
  Writer writer(buffer);
  writer.SetIndent(' ', 2);
  writer.StartObject();
  Key(writer, "format");
  Text(writer, file.FormatName());
  Key(writer, "blocks");
  writer.StartArray();
  for (const ReaderBlock& block : file.Blocks) Block(writer, block);
  writer.EndArray();
  Key(writer, "layout");
  Layout(writer, file.Layout);
  writer.EndObject();
  return QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize())) + '\n';
}

}  // namespace plate
