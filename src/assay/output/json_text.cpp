#include "assay/output/json_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace assay {

QString JsonNumber(double value) {
  return std::isfinite(value) ? QString::number(value, 'g', 17) : QStringLiteral("null");
}

QString JsonNumber(const std::optional<double>& value) {
  return value ? JsonNumber(*value) : QStringLiteral("null");
}

QString JsonString(const QString& text) {
  // A one-element array is the simplest way to get Qt's own string escaping.
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

QString JsonBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QString JsonArray(const QStringList& items) {
  return u'[' + items.join(QStringLiteral(", ")) + u']';
}

QString JsonObject(const QList<std::pair<QString, QString>>& fields) {
  QStringList items;
  for (const auto& [key, value] : fields) items << JsonString(key) + QStringLiteral(": ") + value;
  return u'{' + items.join(QStringLiteral(", ")) + u'}';
}

}  // namespace assay
