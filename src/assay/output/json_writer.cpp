#include "assay/output/json_writer.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>

namespace assay {

namespace {

using Base = rapidjson::Writer<rapidjson::StringBuffer>;

// RapidJSON's writer with our separators in place of its own prefix, the way its PrettyWriter
// puts its indentation there.
class LayoutWriter : public Base {
 public:
  LayoutWriter(rapidjson::StringBuffer& buffer, JsonWriter::Layout layout)
      : Base(buffer), m_layout(layout) {}

  void Null() {
    Separate();
    WriteNull();
  }
  void Bool(bool value) {
    Separate();
    WriteBool(value);
  }
  void Int(long long value) {
    Separate();
    WriteInt64(value);
  }
  void Number(double value) {
    Separate();
    if (!std::isfinite(value)) {
      WriteNull();
      return;
    }
    // std::to_chars gives the shortest text that reads back as the same double, and of those
    // the closest (10, not 10.0; 0.30000000000000004); RapidJSON's Grisu2 guarantees neither.
    char text[32];
    const std::to_chars_result end = std::to_chars(std::begin(text), std::end(text), value);
    WriteRawValue(text, static_cast<std::size_t>(end.ptr - text));
  }
  void String(const QString& text) {
    Separate();
    const QByteArray utf8 = text.toUtf8();
    WriteString(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()));
  }
  void Open(bool array) {
    Separate();
    new (level_stack_.Push<Level>()) Level(array);
    os_->Put(array ? '[' : '{');
  }
  void Close() {
    const bool lines = OnOwnLines();
    const Level* level = level_stack_.Pop<Level>(1);
    if (lines && level->valueCount > 0) os_->Put('\n');
    os_->Put(level->inArray ? ']' : '}');
  }

 private:
  // The members of the outermost object in the Lines layout.
  bool OnOwnLines() const {
    return m_layout == JsonWriter::Layout::Lines && level_stack_.GetSize() == sizeof(Level) &&
           !level_stack_.Top<Level>()->inArray;
  }

  void Put(const char* text) {
    for (; *text != '\0'; ++text) os_->Put(*text);
  }

  // What goes before a value, a key included: a separator and, in an object, ": " before the
  // value of a key.
  void Separate() {
    if (level_stack_.Empty()) {
      hasRoot_ = true;
      return;
    }
    Level* level = level_stack_.Top<Level>();
    const bool key = !level->inArray && level->valueCount % 2 == 0;
    if (!level->inArray && !key) {
      Put(": ");
    } else if (OnOwnLines()) {
      Put(level->valueCount > 0 ? ",\n  " : "\n  ");
    } else if (level->valueCount > 0) {
      Put(", ");
    }
    ++level->valueCount;
  }

  JsonWriter::Layout m_layout;
};

}  // namespace

struct JsonWriter::Writer {
  explicit Writer(Layout layout) : Json(Buffer, layout) {}
  rapidjson::StringBuffer Buffer;
  LayoutWriter Json;
};

JsonWriter::JsonWriter(Layout layout) : m_writer(std::make_unique<Writer>(layout)) {}

JsonWriter::~JsonWriter() = default;

JsonWriter& JsonWriter::Key(const char* key) {
  m_writer->Json.String(QString::fromUtf8(key));
  return *this;
}

JsonWriter& JsonWriter::Key(const QString& key) {
  m_writer->Json.String(key);
  return *this;
}

void JsonWriter::Null() { m_writer->Json.Null(); }
void JsonWriter::Bool(bool value) { m_writer->Json.Bool(value); }
void JsonWriter::Int(long long value) { m_writer->Json.Int(value); }
void JsonWriter::Number(double value) { m_writer->Json.Number(value); }

void JsonWriter::OptionalInt(const std::optional<int>& value) {
  if (value) {
    Int(*value);
  } else {
    Null();
  }
}

void JsonWriter::Number(const std::optional<double>& value) {
  if (value) {
    Number(*value);
  } else {
    Null();
  }
}

void JsonWriter::String(const QString& text) { m_writer->Json.String(text); }

void JsonWriter::OptionalString(const std::optional<QString>& text) {
  if (text) {
    String(*text);
  } else {
    Null();
  }
}

void JsonWriter::Numbers(const std::vector<double>& values) {
  StartArray();
  for (double value : values) Number(value);
  EndArray();
}

void JsonWriter::Numbers(const std::vector<std::optional<double>>& values) {
  StartArray();
  for (const std::optional<double>& value : values) Number(value);
  EndArray();
}

void JsonWriter::Strings(const QStringList& texts) {
  StartArray();
  for (const QString& text : texts) String(text);
  EndArray();
}

void JsonWriter::StartObject() { m_writer->Json.Open(false); }
void JsonWriter::EndObject() { m_writer->Json.Close(); }
void JsonWriter::StartArray() { m_writer->Json.Open(true); }
void JsonWriter::EndArray() { m_writer->Json.Close(); }

QString JsonWriter::Text() const {
  return QString::fromUtf8(m_writer->Buffer.GetString(),
                           static_cast<qsizetype>(m_writer->Buffer.GetSize()));
}

}  // namespace assay
