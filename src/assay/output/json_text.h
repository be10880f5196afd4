// JSON value texts, written by hand so that numbers keep 17 significant digits (every double
// reads back exactly) and the object keeps its fields in a chosen order.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace assay {

// 17 significant digits; null for an infinity or a NaN, which JSON cannot hold.
QString JsonNumber(double value);
// null when absent.
QString JsonNumber(const std::optional<double>& value);
QString JsonString(const QString& text);
QString JsonBool(bool value);
// "[a, b, c]" of value texts.
QString JsonArray(const QStringList& items);
// "{"key": value, …}" of ("key", value text) pairs, in order.
QString JsonObject(const QList<std::pair<QString, QString>>& fields);

}  // namespace assay
