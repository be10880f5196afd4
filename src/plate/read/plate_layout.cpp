#include "plate/read/plate_layout.h"

#include "core/table/number_text.h"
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

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// What follows the prefix (in either case), blanks after it skipped; nothing when the label does
// not start with it.
std::optional<QStringView> After(QStringView label, QLatin1StringView prefix) {
  if (!label.startsWith(prefix, Qt::CaseInsensitive)) return std::nullopt;
  QStringView rest = label.sliced(prefix.size());
  while (!rest.isEmpty() && rest[0].unicode() <= 32) rest = rest.sliced(1);
  return rest;
}

constexpr QLatin1StringView kStandardPrefixes[] = {
    QLatin1StringView("STANDARD"), QLatin1StringView("STD"), QLatin1StringView("S")};
constexpr QLatin1StringView kBlankPrefixes[] = {QLatin1StringView("BLANK"),
                                                QLatin1StringView("BLK")};

WellLabel StandardOrBlank(QStringView label, const QString& name) {
  for (const QLatin1StringView prefix : kBlankPrefixes) {
    if (const std::optional<QStringView> rest = After(label, prefix))
      return rest->isEmpty() ? WellLabel{WellRole::Blank, 0, name}
                             : WellLabel{WellRole::Unknown, 0, name, WellRole::Blank};
  }
  // "B 1": a blank's letter, then something apart from it.
  if (label.size() > 1 && label[0].toUpper() == u'B' && label[1].unicode() <= 32)
    return {WellRole::Unknown, 0, name, WellRole::Blank};
  for (const QLatin1StringView prefix : kStandardPrefixes) {
    const std::optional<QStringView> rest = After(label, prefix);
    if (!rest) continue;
    if (const std::optional<int> level = LevelNumber(*rest))
      return {WellRole::Standard, *level, name};
    // "S", "S1a", "STD", "STD x", "Standard 2.5"; but "Serum 1" is a sample.
    if (prefix.size() > 1 || rest->isEmpty() || IsDigit((*rest)[0]))
      return {WellRole::Unknown, 0, name, WellRole::Standard};
  }
  return {WellRole::Unknown, 0, name};
}

}  // namespace

WellLabel ClassifyLabel(const QString& label) {
  const QString name = core::TrimBlanks(label);
  if (name.isEmpty()) return {};
  if (name.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0) return {WellRole::Blank, 0, name};
  if (name[0].toUpper() == u'Q' && name.size() > 1) return {WellRole::Qc, 0, name};
  return StandardOrBlank(name, name);
}

std::optional<PlateTextError> DoubtfulLabelError(const WellLabel& label,
                                                 Well well,
                                                 int line,
                                                 int column) {
  if (label.LooksLike == WellRole::Unused) return std::nullopt;
  return PlateError(
      PlateIssue::DoubtfulLabel,
      {WellName(well), label.Name,
       label.LooksLike == WellRole::Blank ? QStringLiteral("B") : QStringLiteral("S")},
      {line, column, well});
}

PlateRead<PlateLayout> ReadPlateLayout(const QString& text) {
  PlateRead<PlateCells> cells = ReadPlateCells(text);
  if (!cells.Value) return {std::nullopt, cells.Error};
  const PlateCells& read = *cells.Value;
  for (int i = 0; i < read.Format.WellCount(); ++i) {
    const CellPlace& place = read.Places[i];
    if (auto doubtful = DoubtfulLabelError(ClassifyLabel(read.Texts[i]), WellAt(read.Format, i),
                                           place.Line, place.Column))
      return {std::nullopt, *doubtful};
  }
  return {PlateLayout{read.Format, std::move(cells.Value->Texts)}, {}};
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
