#include "cli/path_value.h"

namespace cli {

QString ReadPathValue(const QString& argument, const std::optional<QString>& value, QString& path) {
  if (!value || value->isEmpty()) return argument + QStringLiteral(" needs a file name");
  path = *value;
  return {};
}

}  // namespace cli
