#include "plate/read/plate_tables.h"

#include <cmath>
#include <functional>
#include <vector>

#include "core/table/number_text.h"
#include "plate/read/plate_fields.h"
#include "plate/read/plate_layout.h"

namespace plate {

namespace {

struct TableLine {
  int Line = 0;
  LineFields Fields;
  int FieldCount() const {
    return Fields.FilledBeyond != 0 ? kMostFields + 1 : static_cast<int>(Fields.Fields.size());
  }
};

LineFields Fields(QStringView line) {
  if (const std::optional<QChar> separator = FindSeparator(line))
    return SplitLineFields(line, *separator, kMostFields);
  return SplitBlankFields(line, kMostFields);
}

// The entry lines of a table one by one (blank lines and '#' comments skipped), without keeping
// the text's lines.
class TableLines {
 public:
  explicit TableLines(const QString& text) : m_lines(text) {}
  bool Next(TableLine& line) {
    QStringView text;
    while (m_lines.Next(text)) {
      const QString trimmed = core::TrimBlanks(text);
      if (trimmed.isEmpty() || trimmed.startsWith(u'#')) continue;
      line = {m_lines.Number(), Fields(text)};
      return true;
    }
    return false;
  }

 private:
  TextLineReader m_lines;
};

// The mark the values prove, from a first pass over the table.
core::DecimalMark ValueMark(const QString& text, core::DecimalChoice decimal) {
  core::DecimalTally tally;
  TableLines lines(text);
  for (TableLine line; lines.Next(line);) {
    if (line.Fields.Fields.size() > 1) tally.Add(line.Fields.Fields[1]);
  }
  return tally.Mark(decimal);
}

// A first line of two fields whose value is no number is the header.
bool IsHeader(const TableLine& line, core::DecimalMark mark) {
  if (line.FieldCount() != 2) return false;
  const core::DecimalCell value = core::ReadDecimalCell(line.Fields.Fields[1], mark);
  return !value.Value && !value.Undecided;
}

// What a name must be, and what a value must be, for one kind of table: the issue with the
// entry (which names the entry's name), or None.
using Check = std::function<PlateIssue(const QString& name, double value)>;

template <typename Key>
PlateRead<std::map<Key, double>> ReadTable(const QString& text,
                                           const TableReading& reading,
                                           const std::function<Key(const QString&)>& key,
                                           const Check& check) {
  using Result = PlateRead<std::map<Key, double>>;
  const auto failure = [](int line, int column, PlateIssue issue, const QStringList& args = {}) {
    return Result{std::nullopt, PlateError(issue, args, {line, column, std::nullopt})};
  };
  const core::DecimalMark mark = ValueMark(text, reading.Decimal);
  std::map<Key, double> table;
  std::map<Key, int> lineOf;
  TableLines lines(text);
  bool first = true;
  for (TableLine line; lines.Next(line); first = false) {
    if (first && reading.Header == TableHeader::Allowed && IsHeader(line, mark)) continue;
    if (line.FieldCount() != 2)
      return failure(line.Line, line.FieldCount() < 2 ? 0 : 3, PlateIssue::TableLineFields);
    const QString& name = line.Fields.Fields[0];
    const QString& valueText = line.Fields.Fields[1];
    const core::DecimalCell value = core::ReadDecimalCell(valueText, mark);
    if (value.Undecided) {
      return failure(
          line.Line, 2, PlateIssue::UndecidedDecimal,
          {valueText, core::DecimalReading(valueText), core::ThousandsReading(valueText)});
    }
    if (!value.Value) return failure(line.Line, 2, PlateIssue::NotANumber, {valueText});
    if (const PlateIssue wrong = check(name, *value.Value); wrong != PlateIssue::None)
      return failure(line.Line, wrong == PlateIssue::ConcentrationBelow0 ? 2 : 1, wrong, {name});
    const Key k = key(name);
    if (const auto earlier = lineOf.find(k); earlier != lineOf.end()) {
      return failure(line.Line, 1, PlateIssue::NameTwice, {name, QString::number(earlier->second)});
    }
    lineOf[k] = line.Line;
    table[k] = *value.Value;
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
  const core::DecimalMark mark = ValueMark(text, core::DecimalChoice::Evidence);
  std::vector<TableLineText> texts;
  TableLines lines(text);
  bool first = true;
  for (TableLine line; lines.Next(line); first = false) {
    if (first && IsHeader(line, mark)) continue;
    const QStringList& fields = line.Fields.Fields;
    texts.push_back({line.Line, fields.value(0), fields.value(1), line.FieldCount() > 2});
  }
  return texts;
}

PlateRead<std::map<int, double>> ReadStandardsTable(const QString& text,
                                                    const TableReading& reading) {
  return ReadTable<int>(
      text, reading, [](const QString& name) { return ClassifyLabel(name).Level; },
      [](const QString& name, double value) {
        if (ClassifyLabel(name).Role != WellRole::Standard) return PlateIssue::NotAStandardLevel;
        // 0 is the blank level of the curve, below 0 no concentration.
        return value >= 0 && std::isfinite(value) ? PlateIssue::None
                                                  : PlateIssue::ConcentrationBelow0;
      });
}

PlateRead<std::map<QString, double>> ReadDilutionTable(const QString& text,
                                                       const TableReading& reading) {
  return ReadTable<QString>(text, reading, Named, [](const QString& name, double value) {
    return PositiveValue(name, value, PlateIssue::DilutionNotAbove0);
  });
}

PlateRead<std::map<QString, double>> ReadQcTable(const QString& text, const TableReading& reading) {
  return ReadTable<QString>(text, reading, Named, [](const QString& name, double value) {
    if (ClassifyLabel(name).Role != WellRole::Qc) return PlateIssue::NotAQcLabel;
    return PositiveValue(name, value, PlateIssue::NominalNotAbove0);
  });
}

}  // namespace plate
