#include "workbench/work_file/json_fields.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QSet>

namespace workbench::json {

namespace {

QString KeyOf(const rapidjson::Value& name) {
  return QString::fromUtf8(name.GetString(), static_cast<qsizetype>(name.GetStringLength()));
}

const Wanted kNumber{QStringLiteral("a number"), QStringLiteral("数")};
const Wanted kBool{QStringLiteral("true or false"), QStringLiteral("true 或 false")};
const Wanted kText{QStringLiteral("a text"), QStringLiteral("文本")};
const Wanted kArray{QStringLiteral("an array"), QStringLiteral("数组")};
const Wanted kObject{QStringLiteral("an object"), QStringLiteral("对象")};

}  // namespace

void Fail(WorkFileProblemKind kind, const QString& path, const Wanted& wanted) {
  WorkFileProblem problem;
  problem.Kind = kind;
  problem.Path = path;
  problem.Detail = wanted.Text;
  problem.DetailWords = wanted.Words;
  throw JsonFieldFailure(std::move(problem));
}

double NumberAt(const rapidjson::Value& value, const QString& path) {
  if (!value.IsNumber()) Fail(WorkFileProblemKind::WrongType, path, kNumber);
  return value.GetDouble();
}

int IntegerAt(const rapidjson::Value& value, const QString& path, int low, int high) {
  const Wanted wanted{QStringLiteral("a whole number from %1 to %2").arg(low).arg(high),
                      QStringLiteral(" %1 到 %2 之间的整数").arg(low).arg(high)};
  if (!value.IsInt()) Fail(WorkFileProblemKind::WrongType, path, wanted);
  if (value.GetInt() < low || value.GetInt() > high)
    Fail(WorkFileProblemKind::BadValue, path, wanted);
  return value.GetInt();
}

bool BoolAt(const rapidjson::Value& value, const QString& path) {
  if (!value.IsBool()) Fail(WorkFileProblemKind::WrongType, path, kBool);
  return value.GetBool();
}

QString StringAt(const rapidjson::Value& value, const QString& path, int maxLength) {
  if (!value.IsString()) Fail(WorkFileProblemKind::WrongType, path, kText);
  const QString text = KeyOf(value);
  if (text.size() > maxLength) {
    Fail(WorkFileProblemKind::BadValue, path,
         {QStringLiteral("a text of at most %1 characters").arg(maxLength),
          QStringLiteral("不超过 %1 个字符的文本").arg(maxLength)});
  }
  return text;
}

rapidjson::Value::ConstArray ArrayAt(const rapidjson::Value& value,
                                     const QString& path,
                                     rapidjson::SizeType maxCount) {
  if (!value.IsArray()) Fail(WorkFileProblemKind::WrongType, path, kArray);
  if (value.Size() > maxCount) {
    Fail(WorkFileProblemKind::BadValue, path,
         {QStringLiteral("at most %1 elements").arg(maxCount),
          QStringLiteral("不超过 %1 个元素的数组").arg(maxCount)});
  }
  return value.GetArray();
}

QString ElementPath(const QString& path, rapidjson::SizeType index) {
  return path + QStringLiteral("[%1]").arg(index);
}

QByteArray JsonText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

Members::Members(const rapidjson::Value& value, QString path)
    : m_value(value), m_path(std::move(path)) {
  if (!value.IsObject()) Fail(WorkFileProblemKind::WrongType, m_path, kObject);
  QSet<QString> keys;
  for (const auto& member : value.GetObject()) {
    const QString key = KeyOf(member.name);
    if (keys.contains(key)) {
      Fail(WorkFileProblemKind::Duplicate, m_path.isEmpty() ? key : m_path + u'.' + key, {});
    }
    keys.insert(key);
  }
  m_read.assign(value.MemberCount(), false);
}

QString Members::PathOf(const char* key) const {
  const QString name = QString::fromUtf8(key);
  return m_path.isEmpty() ? name : m_path + u'.' + name;
}

const rapidjson::Value& Members::Get(const char* key) {
  const rapidjson::Value* member = Find(key);
  if (member == nullptr) Fail(WorkFileProblemKind::Missing, PathOf(key), {});
  return *member;
}

const rapidjson::Value* Members::Find(const char* key) {
  const auto found = m_value.FindMember(key);
  if (found == m_value.MemberEnd()) return nullptr;
  m_read[static_cast<std::size_t>(found - m_value.MemberBegin())] = true;
  return found->value.IsNull() ? nullptr : &found->value;
}

std::vector<UnknownMember> Members::Unread() const {
  std::vector<UnknownMember> unread;
  std::size_t i = 0;
  for (const auto& member : m_value.GetObject()) {
    if (!m_read[i++]) unread.push_back({KeyOf(member.name), JsonText(member.value)});
  }
  return unread;
}

void Members::KeepUnread(UnknownMembers& unknown) const {
  std::vector<UnknownMember> unread = Unread();
  if (!unread.empty()) unknown[m_path] = std::move(unread);
}

}  // namespace workbench::json
