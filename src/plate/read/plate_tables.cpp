#include "plate/read/plate_tables.h"

#include <QRegularExpression>
#include <functional>
#include <vector>

#include "core/table/number_text.h"
#include "plate/read/plate_fields.h"
#include "plate/read/plate_layout.h"

namespace plate {

namespace {

struct TableLine {
  int Line = 0;
  QStringList Fields;
};

QStringList Fields(const QString& line) {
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
    lines.push_back({static_cast<int>(i) + 1, Fields(texts[i])});
  }
  return lines;
}

bool CommasAreDecimal(const std::vector<TableLine>& lines) {
  for (const TableLine& line : lines) {
    if (line.Fields.size() > 1 && line.Fields[1].contains(u'.')) return false;
  }
  return true;
}

void DropHeader(std::vector<TableLine>& lines, bool decimalComma) {
  if (!lines.empty() && lines[0].Fields.size() == 2 &&
      !CellNumber(lines[0].Fields[1], decimalComma))
    lines.erase(lines.begin());
}

// What a name must be, and what a value must be, for one kind of table: the issue with the
// entry (which names the entry's name), or None.
using Check = std::function<PlateIssue(const QString& name, double value)>;

template <typename Key>
PlateRead<std::map<Key, double>> ReadTable(const QString& text,
                                           TableHeader header,
                                           const std::function<Key(const QString&)>& key,
                                           const Check& check) {
  using Result = PlateRead<std::map<Key, double>>;
  const auto failure = [](int line, int column, PlateIssue issue, const QStringList& args = {}) {
    return Result{std::nullopt, PlateError(issue, args, {line, column, std::nullopt})};
  };
  std::vector<TableLine> lines = DataLines(text);
  const bool decimalComma = CommasAreDecimal(lines);
  if (header == TableHeader::Allowed) DropHeader(lines, decimalComma);
  std::map<Key, double> table;
  std::map<Key, int> lineOf;
  for (const TableLine& line : lines) {
    if (line.Fields.size() != 2)
      return failure(line.Line, line.Fields.size() < 2 ? 0 : 3, PlateIssue::TableLineFields);
    const std::optional<double> value = CellNumber(line.Fields[1], decimalComma);
    if (!value) return failure(line.Line, 2, PlateIssue::NotANumber, {line.Fields[1]});
    if (const PlateIssue wrong = check(line.Fields[0], *value); wrong != PlateIssue::None)
      return failure(line.Line, 1, wrong, {line.Fields[0]});
    const Key k = key(line.Fields[0]);
    if (const auto earlier = lineOf.find(k); earlier != lineOf.end()) {
      return failure(line.Line, 1, PlateIssue::NameTwice,
                     {line.Fields[0], QString::number(earlier->second)});
    }
    lineOf[k] = line.Line;
    table[k] = *value;
  }
  return Result{table, {}};
}

QString Named(const QString& name) { return name; }

PlateIssue PositiveValue(const QString& name, double value, PlateIssue notAbove0) {
  if (name.isEmpty()) return PlateIssue::NothingNamed;
  return value > 0 ? PlateIssue::None : notAbove0;
}

}  // namespace

std::vector<TableLineText> ReadTableLines(const QString& text) {
  std::vector<TableLine> lines = DataLines(text);
  DropHeader(lines, CommasAreDecimal(lines));
  std::vector<TableLineText> texts;
  for (const TableLine& line : lines) {
    texts.push_back({line.Line, line.Fields.value(0), line.Fields.value(1),
                     static_cast<int>(line.Fields.size()) > 2});
  }
  return texts;
}

PlateRead<std::map<int, double>> ReadStandardsTable(const QString& text, TableHeader header) {
  return ReadTable<int>(
      text, header, [](const QString& name) { return ClassifyLabel(name).Level; },
      [](const QString& name, double) {
        return ClassifyLabel(name).Role == WellRole::Standard ? PlateIssue::None
                                                              : PlateIssue::NotAStandardLevel;
      });
}

PlateRead<std::map<QString, double>> ReadDilutionTable(const QString& text, TableHeader header) {
  return ReadTable<QString>(text, header, Named, [](const QString& name, double value) {
    return PositiveValue(name, value, PlateIssue::DilutionNotAbove0);
  });
}

PlateRead<std::map<QString, double>> ReadQcTable(const QString& text, TableHeader header) {
  return ReadTable<QString>(text, header, Named, [](const QString& name, double value) {
    if (ClassifyLabel(name).Role != WellRole::Qc) return PlateIssue::NotAQcLabel;
    return PositiveValue(name, value, PlateIssue::NominalNotAbove0);
  });
}

}  // namespace plate
