/*
 * Reads the standards, dilution and QC tables from text into maps. All three share ReadTable,
 * which splits the lines, settles the decimal mark for the whole text, drops a header and then
 * checks one line after another; the callers supply the key and the rules for an entry. The first
 * bad line ends the reading with its line and column, and no partial table is returned. A text
 * without data lines gives an empty table.
 */
#include "assay/plate_tables.h"

#include <QRegularExpression>
#include <functional>
#include <vector>

#include "app/core/number_text.h"
#include "assay/plate_fields.h"
#include "assay/plate_layout.h"

namespace assay {

namespace {

struct TableLine {
  int Line = 0;
  QStringList Fields;
};

QStringList Fields(const QString& line) {
  // Without a separator, runs of white space split the line, so a name containing a space becomes
  // two fields and the line is rejected for having three.
  if (const std::optional<QChar> separator = FindSeparator(line))
    return SplitLineFields(line, *separator).Fields;
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return core::TrimBlanks(line).split(blanks, Qt::SkipEmptyParts);
}

std::vector<TableLine> DataLines(const QString& text) {
  std::vector<TableLine> lines;
  const QStringList texts = TextLines(text);
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const QString trimmed = core::TrimBlanks(texts[i]);
    if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
    // Numbers count from 1 and include the blank and # lines skipped, so an error points at the
    // line as the user sees it.
    lines.push_back({static_cast<int>(i) + 1, Fields(texts[i])});
  }
  return lines;
}

// One value with a point settles it for the whole table: beside 2.5, the comma in 1,000 is not
// read as a decimal mark. Deciding line by line could read the same notation in two ways.
bool CommasAreDecimal(const std::vector<TableLine>& lines) {
  for (const TableLine& line : lines) {
    if (line.Fields.size() > 1 && line.Fields[1].contains(u'.')) return false;
  }
  return true;
}

// What a name must be, and what a value must be, for one kind of table: an error text, or
// empty when the entry is good.
using Check = std::function<QString(const QString& name, double value)>;

// Key is named at each call because it cannot be deduced from a lambda.
template <typename Key>
PlateRead<std::map<Key, double>> ReadTable(const QString& text,
                                           const std::function<Key(const QString&)>& key,
                                           const Check& check) {
  using Result = PlateRead<std::map<Key, double>>;
  std::vector<TableLine> lines = DataLines(text);
  const bool decimalComma = CommasAreDecimal(lines);
  // A first line of two fields is a header when the second is no number: "level, conc" is dropped
  // and "S1, 100" stays. The decimal mark must be known by then.
  if (!lines.empty() && lines[0].Fields.size() == 2 &&
      !CellNumber(lines[0].Fields[1], decimalComma))
    lines.erase(lines.begin());
  std::map<Key, double> table;
  std::map<Key, int> lineOf;
  for (const TableLine& line : lines) {
    if (line.Fields.size() != 2) {
      return Result{std::nullopt,
                    {line.Line, line.Fields.size() < 2 ? 0 : 3,
                     QStringLiteral("a line holds a name and a value")}};
    }
    const std::optional<double> value = CellNumber(line.Fields[1], decimalComma);
    if (!value) {
      return Result{std::nullopt,
                    {line.Line, 2, QStringLiteral("\"%1\" is not a number").arg(line.Fields[1])}};
    }
    // The check comes before the key, because a label that is no standard has level 0 and would
    // pass for a real key.
    if (const QString wrong = check(line.Fields[0], *value); !wrong.isEmpty())
      return Result{std::nullopt, {line.Line, 1, wrong}};
    const Key k = key(line.Fields[0]);
    if (const auto earlier = lineOf.find(k); earlier != lineOf.end()) {
      return Result{
          std::nullopt,
          {line.Line, 1,
           QStringLiteral("%1 is also on line %2").arg(line.Fields[0]).arg(earlier->second)}};
    }
    lineOf[k] = line.Line;
    table[k] = *value;
  }
  return Result{table, {}};
}

QString Named(const QString& name) { return name; }

QString PositiveValue(const QString& name, double value, const QString& what) {
  if (name.isEmpty()) return QStringLiteral("the line names nothing");
  // Written as a negation so that NaN, which fails each comparison, is rejected along with zero
  // and negative values.
  if (!(value > 0)) return QStringLiteral("the %1 of %2 must be above 0").arg(what, name);
  return {};
}

}  // namespace

PlateRead<std::map<int, double>> ReadStandardsTable(const QString& text) {
  // Only the name is checked here, so a concentration of 0 is accepted, unlike in the other two
  // tables.
  return ReadTable<int>(
      text, [](const QString& name) { return ClassifyLabel(name).Level; },
      [](const QString& name, double) {
        return ClassifyLabel(name).Role == WellRole::Standard
                   ? QString()
                   : QStringLiteral("\"%1\" is not a standard level S1, S2, ...").arg(name);
      });
}

PlateRead<std::map<QString, double>> ReadDilutionTable(const QString& text) {
  return ReadTable<QString>(text, Named, [](const QString& name, double value) {
    return PositiveValue(name, value, QStringLiteral("dilution"));
  });
}

PlateRead<std::map<QString, double>> ReadQcTable(const QString& text) {
  return ReadTable<QString>(text, Named, [](const QString& name, double value) {
    // The role is tested first, so an empty name or a bare Q gets this message and not the one
    // about the value.
    if (ClassifyLabel(name).Role != WellRole::Qc)
      return QStringLiteral("\"%1\" is not a QC label Q<name>").arg(name);
    return PositiveValue(name, value, QStringLiteral("nominal concentration"));
  });
}

}  // namespace assay
