#include "assay/samples/sample_rows.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "assay/output/csv_records.h"
#include "assay/samples/reader_texts.h"
#include "core/table/decimal_mark.h"
#include "core/table/number_text.h"

namespace assay {

namespace {

struct Line {
  int Number = 0;  // 1-based
  QStringList Fields;
};

enum class ColumnRole { Name, Response, ResponseList, Dilution, Result, Empty, Unknown };

// Where the fields of a data line are: by the header's names, or name, response, dilution.
struct Columns {
  qsizetype Name = 0;
  std::vector<qsizetype> Responses{1};
  std::vector<qsizetype> ResponseLists;  // cells of several wells' responses, blanks between
  qsizetype Dilution = 2;
  qsizetype Count = 0;  // the header's fields; 0 without a header
};

// An error of the whole text.
struct TextError {
  SampleRowError Error = SampleRowError::None;
  int Line = 0;
  int OtherLine = 0;
  QString Subject;
};

bool IsSkipped(const QString& line) {
  const QString trimmed = core::TrimBlanks(line);
  return trimmed.isEmpty() || trimmed.startsWith(u'#');
}

QStringList SplitFields(const QString& line) {
  if (!line.contains(u'\t')) {
    static const QRegularExpression blanks(QStringLiteral("[ ]+"));
    return core::TrimBlanks(line).split(blanks, Qt::SkipEmptyParts);
  }
  return line.split(u'\t');
}

// The lines of a text, split at CR LF, LF or CR.
QStringList SplitLines(const QString& text) {
  static const QRegularExpression ends(QStringLiteral("\r\n|\r|\n"));
  return text.split(ends);
}

std::vector<Line> DataLines(const QString& text, SampleRowsSyntax syntax) {
  std::vector<Line> lines;
  if (syntax == SampleRowsSyntax::Csv) {
    for (const CsvRecord& record : ReadCsvRecords(text)) {
      if (!IsSkipped(record.Fields.join(QString()))) lines.push_back({record.Line, record.Fields});
    }
    return lines;
  }
  const QStringList texts = SplitLines(text);
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (IsSkipped(texts[i])) continue;
    lines.push_back({static_cast<int>(i) + 1, SplitFields(texts[i])});
  }
  return lines;
}

ColumnRole RoleOf(const QString& field) {
  const auto pattern = [](const char* expression) {
    return QRegularExpression(QString::fromUtf8(expression),
                              QRegularExpression::CaseInsensitiveOption);
  };
  static const QRegularExpression name = pattern("^(名称|样品|样品名|name|sample|id)$");
  static const QRegularExpression response =
      pattern("^(响应|读数|反应值|od|response|signal|y) *[0-9]*$");
  static const QRegularExpression responses = pattern("^responses$");
  static const QRegularExpression dilution = pattern("^(稀释|稀释倍数|dilution|dil|df|factor)$");
  // What the results tables (the command line's CSV, the results window's copy and CSV, and
  // their earlier forms) write beside the wells, a unit in parentheses after a concentration's.
  static const QRegularExpression result = pattern(
      "^(平均反应值|cv\\(%\\)|曲线浓度|报告浓度|95%下限|95%上限|标记|系列结果|plate|mean response|"
      "cv %|concentration|reported|ci low|ci high|flags|wells|nominal|recovery %|qc|curve|qc run|"
      "weighting|lloq|uloq|unit|series reported|error)( \\(.*\\))?$");
  const QString text = core::TrimBlanks(field);
  if (text.isEmpty()) return ColumnRole::Empty;
  if (name.match(text).hasMatch()) return ColumnRole::Name;
  if (response.match(text).hasMatch()) return ColumnRole::Response;
  if (responses.match(text).hasMatch()) return ColumnRole::ResponseList;
  if (dilution.match(text).hasMatch()) return ColumnRole::Dilution;
  if (result.match(text).hasMatch()) return ColumnRole::Result;
  return ColumnRole::Unknown;
}

core::DecimalCell Number(const QString& field, core::DecimalMark mark) {
  return core::ReadDecimalCell(core::TrimBlanks(field), mark);
}

bool IsReaderText(const QString& field) { return ClassifyReaderText(field) != ReaderText::None; }

// A response as a data line holds it: a number under either decimal mark, or a reader's text.
bool IsResponse(const QString& field) {
  return Number(field, core::DecimalMark::Point).Value ||
         Number(field, core::DecimalMark::Comma).Value || IsReaderText(field);
}

// The header's columns, or the error that it is; nothing when the line is not a header.
std::optional<Columns> HeaderColumns(const Line& line, TextError& error) {
  if (line.Fields.size() >= 2 && IsResponse(line.Fields[1])) return std::nullopt;
  Columns columns{-1, {}, {}, -1, line.Fields.size()};
  bool anyKnown = false;
  QString unknown;
  for (qsizetype f = 0; f < line.Fields.size(); ++f) {
    const QString field = core::TrimBlanks(line.Fields[f]);
    const ColumnRole role = RoleOf(field);
    anyKnown = anyKnown || (role != ColumnRole::Unknown && role != ColumnRole::Empty);
    if (role == ColumnRole::Unknown && unknown.isEmpty()) unknown = field;
    qsizetype* single = role == ColumnRole::Name       ? &columns.Name
                        : role == ColumnRole::Dilution ? &columns.Dilution
                                                       : nullptr;
    if (single != nullptr && *single >= 0 && error.Error == SampleRowError::None) {
      error = {SampleRowError::ColumnTwice, line.Number, 0, field};
    }
    if (single != nullptr && *single < 0) *single = f;
    if (role == ColumnRole::Response) columns.Responses.push_back(f);
    if (role == ColumnRole::ResponseList) columns.ResponseLists.push_back(f);
  }
  if (!anyKnown) return std::nullopt;  // a data line with a bad response
  if (!unknown.isEmpty()) {
    error = {SampleRowError::UnknownColumn, line.Number, 0, unknown};
  } else if (error.Error == SampleRowError::None && columns.Name < 0) {
    error = {SampleRowError::NoNameColumn, line.Number, 0, {}};
  } else if (error.Error == SampleRowError::None && columns.Responses.empty() &&
             columns.ResponseLists.empty()) {
    error = {SampleRowError::NoResponseColumn, line.Number, 0, {}};
  }
  return columns;
}

bool IsNumberField(qsizetype field, const Columns& columns) {
  if (field == columns.Dilution) return true;
  const auto in = [field](const std::vector<qsizetype>& fields) {
    return std::find(fields.begin(), fields.end(), field) != fields.end();
  };
  return in(columns.Responses) || in(columns.ResponseLists);
}

// The decimal mark the text's numbers prove, cell by cell as the plate readers read it (a comma
// or a point that no thousands separator can be), else the one chosen, else Undecided; an error
// when some cells prove the one and others the other.
core::DecimalMark TextMark(const std::vector<Line>& lines,
                           const Columns& columns,
                           core::DecimalChoice choice,
                           TextError& error) {
  core::DecimalTally tally;
  core::DecimalEvidence proven = core::DecimalEvidence::None;
  int provenLine = 0;  // the first line proving a mark
  for (const Line& line : lines) {
    bool point = false, comma = false;
    for (qsizetype f = 0; f < line.Fields.size(); ++f) {
      if (!IsNumberField(f, columns) || IsReaderText(line.Fields[f])) continue;
      const QString cell = core::TrimBlanks(line.Fields[f]);
      const core::DecimalEvidence evidence = core::CellEvidence(cell);
      point = point || evidence == core::DecimalEvidence::Point;
      comma = comma || evidence == core::DecimalEvidence::Comma;
      tally.Add(cell);
    }
    if (point && comma) {
      error = {SampleRowError::MixedDecimalMarks, line.Number, line.Number, {}};
      break;
    }
    if (!point && !comma) continue;
    const core::DecimalEvidence here =
        point ? core::DecimalEvidence::Point : core::DecimalEvidence::Comma;
    if (proven == core::DecimalEvidence::None) {
      proven = here;
      provenLine = line.Number;
    } else if (here != proven) {
      error = {SampleRowError::MixedDecimalMarks, line.Number, provenLine, {}};
      break;
    }
  }
  return tally.Mark(choice);
}

QString Quoted(const QString& text) { return u'"' + core::TrimBlanks(text) + u'"'; }

QString FieldAt(const QStringList& fields, qsizetype index) {
  return index >= 0 && index < fields.size() ? core::TrimBlanks(fields[index]) : QString();
}

// A number field as the line keeps it: with a decimal point where the text uses commas.
QString NumberText(const QString& field, core::DecimalMark mark) {
  QString text = core::TrimBlanks(field);
  if (mark == core::DecimalMark::Comma && Number(text, mark).Value) text.replace(u',', u'.');
  return text;
}

// "the response "782,758" may be 782.758 or 782758: …".
QString UndecidedText(const char* field, const QString& text) {
  const QString cell = core::TrimBlanks(text);
  return QStringLiteral(
             "the %1 \"%2\" may be %3 or %4: nothing else in the text shows its decimal mark; say "
             "--decimal comma or --decimal point")
      .arg(QLatin1String(field), cell, core::DecimalReading(cell), core::ThousandsReading(cell));
}

SampleLine Failed(SampleLine line, SampleRowError error, const QString& text) {
  line.Error = error;
  line.ErrorText = QStringLiteral("line %1: ").arg(line.Line) + text;
  return line;
}

// The well of one name, response and dilution (none given: 1), or the failure it is.
SampleLine ReadWell(SampleLine line,
                    const QString& response,
                    const std::optional<QString>& dilution,
                    core::DecimalMark mark) {
  line.Response = NumberText(response, mark);
  if (dilution) line.Dilution = NumberText(*dilution, mark);
  SampleInput well;
  if (CheckSampleField(SampleField::Name, line.Name, mark, well) != SampleRowError::None) {
    return Failed(line, SampleRowError::EmptyName, QStringLiteral("the sample has no name"));
  }
  switch (CheckSampleField(SampleField::Response, response, mark, well)) {
    case SampleRowError::None:
      break;
    case SampleRowError::UndecidedDecimal:
      return Failed(line, SampleRowError::UndecidedDecimal, UndecidedText("response", response));
    default:
      return Failed(line, SampleRowError::BadResponse,
                    QStringLiteral("the response %1 is not a number").arg(Quoted(response)));
  }
  if (dilution) {
    switch (CheckSampleField(SampleField::Dilution, *dilution, mark, well)) {
      case SampleRowError::None:
        break;
      case SampleRowError::UndecidedDecimal:
        return Failed(line, SampleRowError::UndecidedDecimal, UndecidedText("dilution", *dilution));
      default:
        return Failed(
            line, SampleRowError::BadDilution,
            QStringLiteral("the dilution %1 is not a number above 0").arg(Quoted(*dilution)));
    }
  }
  line.Well = well;
  return line;
}

// name, response [, dilution]: one well per line.
SampleLine ReadPlainLine(const Line& text, core::DecimalMark mark) {
  const QStringList& f = text.Fields;
  SampleLine line;
  line.Line = text.Number;
  line.Name = FieldAt(f, 0);
  if (f.size() < 2) {
    return Failed(line, SampleRowError::MissingResponse,
                  QStringLiteral("a name without a response (name TAB response [TAB dilution])"));
  }
  if (f.size() > 3) {
    line.Response = NumberText(f[1], mark);
    line.Dilution = NumberText(f[2], mark);
    return Failed(line, SampleRowError::ExtraFields, QStringLiteral("more than three fields"));
  }
  const std::optional<QString> dilution = f.size() == 3 ? std::optional(f[2]) : std::nullopt;
  return ReadWell(line, f[1], dilution, mark);
}

// One well per non-empty response cell of the line. guardedNames: the text is a table of named
// columns as the results window copies it, whose names that a spreadsheet would take for a
// formula carry an apostrophe (the CSV reader drops it from its fields itself).
void ReadNamedLine(const Line& text,
                   const Columns& columns,
                   core::DecimalMark mark,
                   bool guardedNames,
                   std::vector<SampleLine>& lines) {
  SampleLine line;
  line.Line = text.Number;
  line.Name = FieldAt(text.Fields, columns.Name);
  if (guardedNames) line.Name = FromSpreadsheetText(line.Name);
  bool extra = false;
  for (qsizetype f = columns.Count; f < text.Fields.size(); ++f) {
    extra = extra || !core::TrimBlanks(text.Fields[f]).isEmpty();
  }
  const QString dilution = FieldAt(text.Fields, columns.Dilution);
  QStringList responses;
  for (qsizetype column : columns.Responses) responses << FieldAt(text.Fields, column);
  static const QRegularExpression blanks(QStringLiteral("[ ]+"));
  // A list that starts with a minus comes guarded against spreadsheets' formulas.
  for (qsizetype column : columns.ResponseLists) {
    responses
        << FromSpreadsheetText(FieldAt(text.Fields, column)).split(blanks, Qt::SkipEmptyParts);
  }
  bool anyResponse = false;
  for (const QString& response : responses) {
    if (response.isEmpty()) continue;
    anyResponse = true;
    const std::optional<QString> given =
        dilution.isEmpty() ? std::nullopt : std::optional(dilution);
    SampleLine well = ReadWell(line, response, given, mark);
    if (extra) {
      well.Well.reset();
      well = Failed(well, SampleRowError::ExtraFields,
                    QStringLiteral("more fields than the header names"));
    }
    lines.push_back(well);
  }
  if (!anyResponse) {
    lines.push_back(
        Failed(line, SampleRowError::MissingResponse, QStringLiteral("a name without a response")));
  }
}

QString TextErrorText(const TextError& error) {
  QString text;
  switch (error.Error) {
    case SampleRowError::UnknownColumn:
      text =
          QStringLiteral(
              "%1 is not a column name (the sample: name, sample, ID, 名称, 样品, 样品名; a "
              "response: response, OD, signal, Y, 响应, 读数, 反应值; the dilution: dilution, dil, "
              "DF, factor, 稀释, 稀释倍数)")
              .arg(Quoted(error.Subject));
      break;
    case SampleRowError::ColumnTwice:
      text =
          QStringLiteral("the column %1 repeats a column of the header").arg(Quoted(error.Subject));
      break;
    case SampleRowError::NoNameColumn:
      text = QStringLiteral("no column of the header names the sample");
      break;
    case SampleRowError::NoResponseColumn:
      text = QStringLiteral("no column of the header holds a response");
      break;
    case SampleRowError::MixedDecimalMarks:
      text = error.OtherLine == error.Line
                 ? QStringLiteral("decimal points and decimal commas on one line")
                 : QStringLiteral("the other decimal mark than on line %1: use one mark throughout")
                       .arg(error.OtherLine);
      break;
    default:
      break;
  }
  return QStringLiteral("line %1: ").arg(error.Line) + text;
}

}  // namespace

SampleRowError CheckSampleField(SampleField field,
                                const QString& text,
                                core::DecimalMark mark,
                                SampleInput& well) {
  switch (field) {
    case SampleField::Name:
      well.Name = core::TrimBlanks(text);
      return well.Name.isEmpty() ? SampleRowError::EmptyName : SampleRowError::None;
    case SampleField::Response: {
      const core::DecimalCell response = Number(text, mark);
      if (response.Value) {
        well.Response = *response.Value;
        well.Unread.clear();
        return SampleRowError::None;
      }
      if (response.Undecided) return SampleRowError::UndecidedDecimal;
      if (!IsReaderText(text)) return SampleRowError::BadResponse;
      well.Response = 0;
      well.Unread = core::TrimBlanks(text);
      return SampleRowError::None;
    }
    case SampleField::Dilution: {
      const core::DecimalCell dilution = Number(text, mark);
      if (dilution.Undecided) return SampleRowError::UndecidedDecimal;
      if (!dilution.Value || !(*dilution.Value > 0)) return SampleRowError::BadDilution;
      well.Dilution = *dilution.Value;
      return SampleRowError::None;
    }
  }
  return SampleRowError::None;
}

SampleLines ReadSampleLines(const QString& text,
                            SampleRowsSyntax syntax,
                            core::DecimalChoice decimal) {
  std::vector<Line> lines = DataLines(text, syntax);
  SampleLines read;
  TextError error;
  Columns columns;
  std::optional<Columns> header;
  if (!lines.empty()) header = HeaderColumns(lines.front(), error);
  if (header) {
    columns = *header;
    lines.erase(lines.begin());
  }
  const core::DecimalMark mark =
      error.Error == SampleRowError::None && syntax == SampleRowsSyntax::Text
          ? TextMark(lines, columns, decimal, error)
          : core::DecimalMark::Point;
  if (error.Error != SampleRowError::None) {
    read.Error = error.Error;
    read.ErrorLine = error.Line;
    read.OtherLine = error.OtherLine;
    read.Subject = error.Subject;
    read.ErrorText = TextErrorText(error);
    return read;
  }
  for (const Line& line : lines) {
    if (header) {
      ReadNamedLine(line, columns, mark, syntax == SampleRowsSyntax::Text, read.Lines);
    } else {
      read.Lines.push_back(ReadPlainLine(line, mark));
    }
  }
  return read;
}

SampleRows ReadSampleRows(const QString& text,
                          SampleRowsSyntax syntax,
                          core::DecimalChoice decimal) {
  const SampleLines lines = ReadSampleLines(text, syntax, decimal);
  SampleRows rows;
  rows.Error = lines.Error;
  rows.ErrorLine = lines.ErrorLine;
  rows.ErrorText = lines.ErrorText;
  if (lines.Error != SampleRowError::None) return rows;
  rows.Wells.reserve(lines.Lines.size());
  for (const SampleLine& line : lines.Lines) {
    if (!line.Well) {
      SampleRows failure;
      failure.Error = line.Error;
      failure.ErrorLine = line.Line;
      failure.ErrorText = line.ErrorText;
      return failure;
    }
    rows.Wells.push_back(*line.Well);
  }
  return rows;
}

}  // namespace assay
