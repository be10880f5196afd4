#include "plate/read/plate_layout.h"

#include "plate/read/plate_fields.h"

namespace plate {

namespace {

// Digits only, at most nine of them.
std::optional<int> LevelNumber(QStringView digits) {
  if (digits.isEmpty() || digits.size() > 9) return std::nullopt;
  int level = 0;
  for (const QChar c : digits) {
    if (c < u'0' || c > u'9') return std::nullopt;
    level = 10 * level + (c.unicode() - u'0');
  }
  return level;
}

}  // namespace

WellLabel ClassifyLabel(const QString& label) {
  if (label.isEmpty()) return {};
  const QChar letter = label[0].toUpper();
  if (label.size() == 1 && letter == u'B') return {WellRole::Blank, 0, label};
  if (letter == u'S') {
    if (const std::optional<int> level = LevelNumber(QStringView(label).mid(1)))
      return {WellRole::Standard, *level, label};
  }
  if (letter == u'Q' && label.size() > 1) return {WellRole::Qc, 0, label};
  return {WellRole::Unknown, 0, label};
}

PlateRead<PlateLayout> ReadPlateLayout(const QString& text) {
  PlateRead<PlateCells> cells = ReadPlateCells(text);
  if (!cells.Value) return {std::nullopt, cells.Error};
  return {PlateLayout{cells.Value->Format, std::move(cells.Value->Texts)}, {}};
}

QString WritePlateLayout(const PlateLayout& layout) {
  const QString lineEnd = QStringLiteral("\r\n");
  QString text;
  for (int c = 0; c < layout.Format.Columns; ++c) text += u'\t' + QString::number(c + 1);
  text += lineEnd;
  for (int r = 0; r < layout.Format.Rows; ++r) {
    text += RowLetter(r);
    for (int c = 0; c < layout.Format.Columns; ++c) {
      text += u'\t' + QuotedField(layout.Labels[WellIndex(layout.Format, {r, c})]);
    }
    text += lineEnd;
  }
  return text;
}

}  // namespace plate
