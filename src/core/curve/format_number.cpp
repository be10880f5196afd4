#include "core/curve/format_number.h"

namespace core {

QString FormatNumber(double x) {
  QString text = QString::number(x, 'f', 6);  // always the C locale's "."
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  if (text == QLatin1String("-0")) text = QStringLiteral("0");
  return text;
}

}  // namespace core
