#include "plate/reader/label_words.h"

#include <QRegularExpression>

#include "core/table/number_text.h"

namespace plate {

namespace {

constexpr double kShortestWavelength = 190;
constexpr double kLongestWavelength = 1100;

std::optional<double> InRange(QStringView digits) {
  const std::optional<double> value = core::ParseNumber(digits);
  if (value && *value >= kShortestWavelength && *value <= kLongestWavelength) return value;
  return std::nullopt;
}

std::optional<double> FirstWavelength(const QRegularExpression& pattern, QStringView label) {
  for (const QRegularExpressionMatch& match : pattern.globalMatch(label)) {
    if (const std::optional<double> value = InRange(match.capturedView(1))) return value;
  }
  return std::nullopt;
}

const QString kNumber = QStringLiteral("(\\d+(?:\\.\\d+)?)");

std::vector<double> AllWavelengths(QStringView text) {
  static const QRegularExpression number(kNumber);
  std::vector<double> found;
  for (const QRegularExpressionMatch& match : number.globalMatch(text)) {
    if (const std::optional<double> value = InRange(match.capturedView(1))) found.push_back(*value);
  }
  return found;
}

qsizetype FirstFilled(const QStringList& row) {
  for (qsizetype i = 0; i < row.size(); ++i) {
    if (!row[i].isEmpty()) return i;
  }
  return -1;
}

qsizetype NextFilled(const QStringList& row, qsizetype after) {
  for (qsizetype i = after + 1; i < row.size(); ++i) {
    if (!row[i].isEmpty()) return i;
  }
  return -1;
}

int FilledCount(const QStringList& row) {
  int count = 0;
  for (const QString& cell : row) count += cell.isEmpty() ? 0 : 1;
  return count;
}

bool IsPlateWord(QString word) {
  word = word.trimmed().toLower();
  if (word.endsWith(u':')) word.chop(1);
  static const QStringList words = {
      QStringLiteral("plate"),    QStringLiteral("plate number"),  QStringLiteral("plate name"),
      QStringLiteral("plate id"), QStringLiteral("plate barcode"), QStringLiteral("barcode"),
      QStringLiteral("id1")};
  return words.contains(word.trimmed());
}

}  // namespace

std::optional<double> LabelWavelength(QStringView label) {
  static const QRegularExpression patterns[] = {
      QRegularExpression(QStringLiteral("^\\s*") + kNumber + QStringLiteral("\\s*(?:nm)?\\s*$"),
                         QRegularExpression::CaseInsensitiveOption),
      QRegularExpression(QStringLiteral(":\\s*") + kNumber + QStringLiteral("\\s*(?:nm)?\\s*$"),
                         QRegularExpression::CaseInsensitiveOption),
      QRegularExpression(QStringLiteral("\\(\\s*") + kNumber + QStringLiteral("\\s*(?:nm)?\\s*\\)"),
                         QRegularExpression::CaseInsensitiveOption),
      QRegularExpression(QStringLiteral("wavelength\\D*?") + kNumber,
                         QRegularExpression::CaseInsensitiveOption),
      QRegularExpression(QStringLiteral("(?<![\\d.])(\\d{3,4})\\s?nm"),
                         QRegularExpression::CaseInsensitiveOption),
  };
  for (const QRegularExpression& pattern : patterns) {
    if (const std::optional<double> value = FirstWavelength(pattern, label)) return value;
  }
  return std::nullopt;
}

std::vector<double> StatedWavelengths(const QStringList& row) {
  const qsizetype first = FirstFilled(row);
  if (first < 0) return {};
  const QString& cell = row[first];
  const qsizetype word = cell.indexOf(QLatin1StringView("wavelength"), 0, Qt::CaseInsensitive);
  if (word < 0) {
    static const QRegularExpression lone(QStringLiteral("^") + kNumber + QStringLiteral("\\s*nm$"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (FilledCount(row) != 1 || !lone.match(cell).hasMatch()) return {};
    return AllWavelengths(cell);
  }
  std::vector<double> found = AllWavelengths(QStringView(cell).mid(word));
  for (qsizetype next = NextFilled(row, first); found.empty() && next >= 0;
       next = NextFilled(row, next)) {
    found = AllWavelengths(row[next]);
    if (found.empty()) break;
  }
  return found;
}

std::optional<QString> StatedPlate(const ReaderSheet& sheet, qsizetype row) {
  const QStringList& cells = sheet.Rows[static_cast<std::size_t>(row)];
  const qsizetype first = FirstFilled(cells);
  if (first < 0) return std::nullopt;
  const QString& cell = cells[first];
  if (IsPlateWord(cell)) {
    const qsizetype next = NextFilled(cells, first);
    if (next < 0) return std::nullopt;
    if (cell.endsWith(u':') || FilledCount(cells) == 2) return cells[next];
    const QString below = sheet.Cell(row + 1, first);
    return below.isEmpty() ? std::nullopt : std::optional<QString>(below);
  }
  static const QRegularExpression inOneCell(
      QStringLiteral("^(?:plate|plate name|id1|barcode)\\s*:\\s*(\\S.*)$"),
      QRegularExpression::CaseInsensitiveOption);
  if (const QRegularExpressionMatch match = inOneCell.match(cell); match.hasMatch())
    return match.captured(1);
  static const QRegularExpression numbered(QStringLiteral("^plate\\s*\\d+$"),
                                           QRegularExpression::CaseInsensitiveOption);
  if (FilledCount(cells) == 1 && numbered.match(cell).hasMatch()) return cell;
  return std::nullopt;
}

std::optional<PlateSection> SectionStart(const QStringList& row) {
  if (row.isEmpty() || row[0].compare(QLatin1StringView("Plate:"), Qt::CaseInsensitive) != 0 ||
      row.size() < 2)
    return std::nullopt;
  PlateSection section;
  section.Plate = row[1];
  for (qsizetype i = 0; i + 1 < row.size(); ++i) {
    bool counted = false;
    const int count = row[i].toInt(&counted);
    const QStringList listed = row[i + 1].split(u' ', Qt::SkipEmptyParts);
    if (!counted || count < 1 || listed.size() != count) continue;
    std::vector<double> wavelengths;
    for (const QString& entry : listed) {
      if (const std::optional<double> value = InRange(entry)) wavelengths.push_back(*value);
    }
    if (static_cast<int>(wavelengths.size()) == count) {
      section.Wavelengths = wavelengths;
      break;
    }
  }
  const qsizetype format = row.indexOf(QStringLiteral("PlateFormat"));
  bool counted = false;
  const int reads = format >= 0 && format + 5 < row.size() ? row[format + 5].toInt(&counted) : 1;
  section.Reads = counted && reads >= 1 ? reads : 1;
  return section;
}

bool IsSectionEnd(const QStringList& row) {
  return !row.isEmpty() && row[0].startsWith(QLatin1StringView("~End"));
}

bool IsDerivedLabel(QStringView label) {
  return label.startsWith(QLatin1StringView("Blank "), Qt::CaseInsensitive) ||
         label.startsWith(u'[');
}

QString RowLabel(const QStringList& row) {
  const qsizetype first = FirstFilled(row);
  if (first < 0) return {};
  const qsizetype next = NextFilled(row, first);
  if (core::IsNumberText(row[first])) {
    return next < 0 && LabelWavelength(row[first]) ? row[first] : QString();
  }
  if (row[first].endsWith(u':') && next >= 0) return row[first] + u' ' + row[next];
  return row[first];
}

}  // namespace plate
