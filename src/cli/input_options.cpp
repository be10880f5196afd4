#include "cli/input_options.h"

#include <algorithm>

namespace cli {

namespace {

constexpr qint64 kMostInputSize = qint64{1} << 40;

InputOptionParse Handled(const QString& error = {}) { return {true, error}; }

}  // namespace

std::optional<qint64> ParseSize(const QString& text) {
  QString digits = text.trimmed();
  qint64 unit = 1;
  const struct {
    const char* suffix;
    qint64 unit;
  } suffixes[] = {{"KiB", qint64{1} << 10}, {"MiB", qint64{1} << 20}, {"GiB", qint64{1} << 30},
                  {"K", qint64{1} << 10},   {"M", qint64{1} << 20},   {"G", qint64{1} << 30}};
  for (const auto& s : suffixes) {
    if (digits.endsWith(QLatin1String(s.suffix), Qt::CaseInsensitive)) {
      digits.chop(static_cast<qsizetype>(qstrlen(s.suffix)));
      unit = s.unit;
      break;
    }
  }
  if (digits.isEmpty() ||
      !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
    return std::nullopt;
  bool ok = false;
  const qint64 count = digits.toLongLong(&ok);
  if (!ok || count < 1 || count > kMostInputSize / unit) return std::nullopt;
  return count * unit;
}

InputOptionParse ParseInputOption(const QString& argument,
                                  const std::function<std::optional<QString>()>& nextValue,
                                  InputCliOptions& input) {
  if (argument == QLatin1String("--max-input-size")) {
    const std::optional<QString> value = nextValue();
    const std::optional<qint64> size = value ? ParseSize(*value) : std::nullopt;
    if (!size) {
      return Handled(QStringLiteral("--max-input-size: '%1' is not a size such as 64M (1 byte to "
                                    "1 TiB)")
                         .arg(value.value_or(QString())));
    }
    input.maxSize = *size;
    return Handled();
  }
  if (argument == QLatin1String("--decimal")) {
    const QString value = nextValue().value_or(QString()).trimmed().toLower();
    if (value == QLatin1String("comma")) {
      input.decimal = core::DecimalChoice::Comma;
    } else if (value == QLatin1String("point")) {
      input.decimal = core::DecimalChoice::Point;
    } else {
      return Handled(QStringLiteral("--decimal needs comma or point"));
    }
    return Handled();
  }
  return {};
}

QString InputUsageText() {
  return QStringLiteral(
      "Input files (the table, --samples, the plates, the layout and its tables):\n"
      "  Each is read whole, only when it is a regular file (a link is followed), and decoded\n"
      "  one way: a byte order mark, else UTF-8, else UTF-16 by its pattern, else\n"
      "  Windows-1252; CR LF, LF or CR line ends; a no-break space counts as a blank.\n"
      "  --max-input-size SIZE  the largest file read, e.g. 16M or 2G (default 64M)\n"
      "  --decimal comma|point  the decimal mark of the table, the samples, the plates and the\n"
      "                         layout's tables where the text does not show it: by default a\n"
      "                         comma is a decimal mark only where a number proves it (3,0827\n"
      "                         or 0,5, not 782,758) and a point likewise; a number that could\n"
      "                         be read both ways in a text that proves neither is an error\n"
      "                         naming it\n"
      "\n");
}

}  // namespace cli
