// The value of an option that names a file (--samples, --layout, --session, ...).
#pragma once

#include <QString>
#include <optional>

namespace cli {

// Puts the value into path; the error ("--csv needs a file name") when there is none or it is
// empty, else an empty text.
QString ReadPathValue(const QString& argument, const std::optional<QString>& value, QString& path);

}  // namespace cli
