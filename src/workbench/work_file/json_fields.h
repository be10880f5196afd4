// Strict reading of a parsed JSON value, member by member: each getter checks the member's type
// and range and, at the first problem, throws JsonFieldFailure with the member's key path, so
// that a reader states what it wants and nothing half-read escapes. Objects remember which
// members were read; the others are handed back as JSON text (a newer version's members).
#pragma once

#include <rapidjson/document.h>

#include <QByteArray>
#include <QString>
#include <exception>
#include <vector>

#include "workbench/work_file/work_file.h"
#include "workbench/work_file/work_file_problem.h"

namespace workbench::json {

// Texts of a work file are short; no caption, cell or name comes near this.
inline constexpr int kMaxText = 4096;

class JsonFieldFailure : public std::exception {
 public:
  explicit JsonFieldFailure(WorkFileProblem problem) : m_problem(std::move(problem)) {}
  const WorkFileProblem& Problem() const { return m_problem; }
  const char* what() const noexcept override { return "a member of the work file is wrong"; }

 private:
  WorkFileProblem m_problem;
};

// What a value should have been, in English and in Chinese.
struct Wanted {
  QString Text, Words;
};

[[noreturn]] void Fail(WorkFileProblemKind kind, const QString& path, const Wanted& wanted);

// The value itself at path, of the type wanted.
double NumberAt(const rapidjson::Value& value, const QString& path);
int IntegerAt(const rapidjson::Value& value, const QString& path, int low, int high);
bool BoolAt(const rapidjson::Value& value, const QString& path);
QString StringAt(const rapidjson::Value& value, const QString& path, int maxLength = kMaxText);
// An array of at most maxCount elements.
rapidjson::Value::ConstArray ArrayAt(const rapidjson::Value& value,
                                     const QString& path,
                                     rapidjson::SizeType maxCount);
QString ElementPath(const QString& path, rapidjson::SizeType index);  // "samples[3]"

// The value as compact JSON text.
QByteArray JsonText(const rapidjson::Value& value);

class Members {
 public:
  // Fails unless value is an object whose every key is there once.
  Members(const rapidjson::Value& value, QString path);

  const QString& Path() const { return m_path; }
  QString PathOf(const char* key) const;

  // The member, marked as read; Missing when it is not there.
  const rapidjson::Value& Get(const char* key);
  // The member, marked as read; nullptr when it is not there or null.
  const rapidjson::Value* Find(const char* key);

  double Number(const char* key) { return NumberAt(Get(key), PathOf(key)); }
  int Integer(const char* key, int low, int high) {
    return IntegerAt(Get(key), PathOf(key), low, high);
  }
  bool Bool(const char* key) { return BoolAt(Get(key), PathOf(key)); }
  QString String(const char* key, int maxLength = kMaxText) {
    return StringAt(Get(key), PathOf(key), maxLength);
  }
  Members Object(const char* key) { return Members(Get(key), PathOf(key)); }

  // Every member in turn, as (key, value, its path), each marked as read: an object whose keys
  // are names (of wells, of QCs).
  template <typename Visit>
  void Each(Visit visit) {
    std::size_t i = 0;
    for (const auto& member : m_value.GetObject()) {
      m_read[i++] = true;
      const QString key = QString::fromUtf8(member.name.GetString(),
                                            static_cast<qsizetype>(member.name.GetStringLength()));
      visit(key, member.value, m_path.isEmpty() ? key : m_path + u'.' + key);
    }
  }

  // The members not read, in their order.
  std::vector<UnknownMember> Unread() const;
  // Unread() kept under the object's path.
  void KeepUnread(UnknownMembers& unknown) const;

 private:
  const rapidjson::Value& m_value;
  QString m_path;
  std::vector<bool> m_read;
};

}  // namespace workbench::json
