#include "assay/output/json_writer.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include <cmath>
#include <vector>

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
    // In the Nested layout an object or array inside an array is one line, written inline.
    const bool inArray = !level_stack_.Empty() && level_stack_.Top<Level>()->inArray;
    Separate(true);
    if (inArray && m_inlineFrom == 0) m_inlineFrom = Depth() + 1;
    new (level_stack_.Push<Level>()) Level(array);
    m_broken.push_back(false);
    os_->Put(array ? '[' : '{');
  }
  void Close() {
    if (m_inlineFrom == Depth()) m_inlineFrom = 0;
    const Level* level = level_stack_.Pop<Level>(1);
    if (m_broken.back()) NewLine();
    m_broken.pop_back();
    os_->Put(level->inArray ? ']' : '}');
  }

 private:
  // Whether the next value of the innermost level starts a line of its own.
  bool OnOwnLine(const Level& level, bool container) const {
    switch (m_layout) {
      case JsonWriter::Layout::Inline:
        return false;
      case JsonWriter::Layout::Lines:
        return level_stack_.GetSize() == sizeof(Level) && !level.inArray;
      case JsonWriter::Layout::Nested:
        return m_inlineFrom == 0 && (!level.inArray || container);
      case JsonWriter::Layout::Pretty:
        return true;
    }
    return false;
  }

  void Put(const char* text) {
    for (; *text != '\0'; ++text) os_->Put(*text);
  }

  std::size_t Depth() const { return level_stack_.GetSize() / sizeof(Level); }

  // A line break and the indentation of the innermost open level.
  void NewLine() {
    os_->Put('\n');
    for (std::size_t i = 0; i < Depth(); ++i) Put("  ");
  }

  // What goes before a value, a key included: a separator and, in an object, ": " before the
  // value of a key. container: the value is an object or an array.
  void Separate(bool container = false) {
    if (level_stack_.Empty()) {
      hasRoot_ = true;
      return;
    }
    Level* level = level_stack_.Top<Level>();
    const bool key = !level->inArray && level->valueCount % 2 == 0;
    if (!level->inArray && !key) {
      Put(": ");
    } else if (OnOwnLine(*level, container)) {
      if (level->valueCount > 0) os_->Put(',');
      NewLine();
      m_broken.back() = true;
    } else if (level->valueCount > 0) {
      Put(", ");
    }
    ++level->valueCount;
  }

  std::vector<bool> m_broken;    // per open level: a value of it started a line of its own
  std::size_t m_inlineFrom = 0;  // the depth of the container written inline; 0 for none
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

QString JsonWriter::Text() const { return QString::fromUtf8(Utf8()); }

QByteArray JsonWriter::Utf8() const {
  return QByteArray(m_writer->Buffer.GetString(),
                    static_cast<qsizetype>(m_writer->Buffer.GetSize()));
}

}  // namespace assay
