// JSON written by RapidJSON's writer: members in the order they are written, strings escaped as
// JSON wants them, numbers in the shortest form that reads back as the same double (0.0725, 10,
// 1e-07), an infinity or a NaN, which JSON cannot hold, as null. Within a line ", " follows every
// comma and ": " every key; in the Lines layout each member of the outermost object stands on a
// line of its own, indented by two blanks, as the command line prints its object. In the Nested
// layout (the work file) every member of every object stands on a line of its own, and so does
// every object or array inside an array, indented by two blanks a level; numbers and strings
// inside an array stay on its line. In the Pretty layout (--read-plate's reader files, as
// RapidJSON's PrettyWriter writes them) every member and every element stands on a line of its
// own, indented by two blanks a level; an empty object or array is {} or [].
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace assay {

class JsonWriter {
 public:
  enum class Layout { Inline, Lines, Nested, Pretty };

  explicit JsonWriter(Layout layout = Layout::Inline);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  // The member's name; its value follows.
  JsonWriter& Key(const char* key);
  JsonWriter& Key(const QString& key);

  void Null();
  void Bool(bool value);
  void Int(long long value);
  void OptionalInt(const std::optional<int>& value);  // null when absent
  void Number(double value);
  void Number(const std::optional<double>& value);  // null when absent
  void String(const QString& text);
  void String(const char* text) = delete;  // would be taken for a bool: pass a QString
  void OptionalString(const std::optional<QString>& text);  // null when absent
  void Numbers(const std::vector<double>& values);
  void Numbers(const std::vector<std::optional<double>>& values);
  void Strings(const QStringList& texts);

  void StartObject();
  void EndObject();
  void StartArray();
  void EndArray();

  // The text written so far: the whole value once its outermost object or array has ended.
  QString Text() const;
  QByteArray Utf8() const;

 private:
  struct Writer;
  std::unique_ptr<Writer> m_writer;
};

}  // namespace assay
