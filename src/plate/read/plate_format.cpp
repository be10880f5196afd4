#include "plate/read/plate_format.h"

#include <algorithm>

namespace plate {

QString RowLetter(int row) { return QString(QChar(u'A' + row)); }

QString WellName(Well well) {
  if (!Contains(kPlate384, well)) return RowLetter(well.Row) + QString::number(well.Column + 1);
  // Every plate's outputs name its wells: the names of the largest plate are written once, and
  // each name handed out refers to them without a count of its users (which threads running
  // plates side by side would otherwise all update).
  struct Names {
    char16_t Text[kPlate384.WellCount()][3] = {};
    qsizetype Length[kPlate384.WellCount()] = {};
  };
  static const Names names = [] {
    Names all;
    for (int i = 0; i < kPlate384.WellCount(); ++i) {
      const Well at = WellAt(kPlate384, i);
      const QString name = RowLetter(at.Row) + QString::number(at.Column + 1);
      std::copy(name.utf16(), name.utf16() + name.size(), all.Text[i]);
      all.Length[i] = name.size();
    }
    return all;
  }();
  const int at = WellIndex(kPlate384, well);
  return QString::fromRawData(reinterpret_cast<const QChar*>(names.Text[at]), names.Length[at]);
}

std::optional<Well> ParseWellName(QStringView text) {
  if (text.size() < 2 || text.size() > 3) return std::nullopt;
  const char16_t letter = text[0].toUpper().unicode();
  if (letter < u'A' || letter >= u'A' + kPlate384.Rows) return std::nullopt;
  int column = 0;
  for (const QChar c : text.mid(1)) {
    if (c < u'0' || c > u'9') return std::nullopt;
    column = 10 * column + (c.unicode() - u'0');
  }
  if (column < 1 || column > kPlate384.Columns) return std::nullopt;
  return Well{letter - u'A', column - 1};
}

QString FormatName(const PlateFormat& format) {
  return QStringLiteral("%1-well (%2 × %3)")
      .arg(format.WellCount())
      .arg(format.Rows)
      .arg(format.Columns);
}

}  // namespace plate
