#include "assay/samples/sample_rows.h"

#include <QRegularExpression>
#include <optional>

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"
#include "core/table/number_text.h"

namespace assay {

namespace {

struct Line {
  int Number = 0;  // 1-based
  QStringList Fields;
};

// Where a header line names its columns; the fields of a data line by those names.
struct NamedColumns {
  qsizetype Name = -1;
  std::vector<qsizetype> Responses;
  qsizetype Dilution = -1;
};

bool IsSkipped(const QString& line) {
  const QString trimmed = core::TrimBlanks(line);
  return trimmed.isEmpty() || trimmed.startsWith(u'#');
}

QStringList SplitFields(const QString& line, SampleRowsSyntax syntax) {
  if (syntax == SampleRowsSyntax::Lenient && !line.contains(u'\t')) {
    static const QRegularExpression blanks(QStringLiteral("[ ]+"));
    return core::TrimBlanks(line).split(blanks, Qt::SkipEmptyParts);
  }
  return line.split(u'\t');
}

std::vector<Line> DataLines(const QString& text, SampleRowsSyntax syntax) {
  std::vector<Line> lines;
  if (syntax == SampleRowsSyntax::Csv) {
    for (const CsvRecord& record : ReadCsvRecords(text)) {
      if (!IsSkipped(record.Fields.join(QString()))) lines.push_back({record.Line, record.Fields});
    }
    return lines;
  }
  const QStringList texts = text.split(u'\n');
  for (qsizetype i = 0; i < texts.size(); ++i) {
    QString line = texts[i];
    if (line.endsWith(u'\r')) line.chop(1);
    if (IsSkipped(line)) continue;
    lines.push_back({static_cast<int>(i) + 1, SplitFields(line, syntax)});
  }
  return lines;
}

std::optional<NamedColumns> ColumnsNamedBy(const Line& header) {
  static const QRegularExpression name(QStringLiteral("^(样品|样品名|名称|name|sample)$"),
                                       QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression response(QStringLiteral("^(反应值|response|od) *[0-9]*$"),
                                           QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression dilution(QStringLiteral("^(稀释倍数|稀释|dilution)$"),
                                           QRegularExpression::CaseInsensitiveOption);
  NamedColumns columns;
  for (qsizetype f = 0; f < header.Fields.size(); ++f) {
    const QString field = core::TrimBlanks(header.Fields[f]);
    if (columns.Name < 0 && name.match(field).hasMatch()) {
      columns.Name = f;
    } else if (response.match(field).hasMatch()) {
      columns.Responses.push_back(f);
    } else if (columns.Dilution < 0 && dilution.match(field).hasMatch()) {
      columns.Dilution = f;
    }
  }
  if (columns.Name < 0 || columns.Responses.empty()) return std::nullopt;
  return columns;
}

// The fields that hold numbers: every field after the name, or the named number columns.
bool IsNumberField(qsizetype field, const std::optional<NamedColumns>& named) {
  if (!named) return field >= 1;
  if (field == named->Dilution) return true;
  for (qsizetype response : named->Responses) {
    if (field == response) return true;
  }
  return false;
}

// Decimal commas count only where no response or dilution has a decimal point.
bool CommasAreDecimal(const std::vector<Line>& lines, const std::optional<NamedColumns>& named) {
  for (const Line& line : lines) {
    for (qsizetype f = 0; f < line.Fields.size(); ++f) {
      if (IsNumberField(f, named) && line.Fields[f].contains(u'.')) return false;
    }
  }
  return true;
}

std::optional<double> Number(QString field, bool decimalComma) {
  if (decimalComma) field.replace(u',', u'.');
  return core::ParseNumber(core::TrimBlanks(field));
}

QString Quoted(const QString& text) { return u'"' + core::TrimBlanks(text) + u'"'; }

QString FieldAt(const QStringList& fields, qsizetype index) {
  return index >= 0 && index < fields.size() ? core::TrimBlanks(fields[index]) : QString();
}

// A number field as the line keeps it: with a decimal point where the text used commas.
QString NumberText(const QString& field, bool decimalComma) {
  QString text = core::TrimBlanks(field);
  if (decimalComma && Number(text, true)) text.replace(u',', u'.');
  return text;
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
                    bool decimalComma) {
  line.Response = NumberText(response, decimalComma);
  if (dilution) line.Dilution = NumberText(*dilution, decimalComma);
  SampleInput well;
  well.Name = line.Name;
  double unused = 0;
  if (CheckSampleField(SampleField::Name, line.Name, decimalComma, unused) !=
      SampleRowError::None) {
    return Failed(line, SampleRowError::EmptyName, QStringLiteral("the sample has no name"));
  }
  if (CheckSampleField(SampleField::Response, response, decimalComma, well.Response) !=
      SampleRowError::None) {
    return Failed(line, SampleRowError::BadResponse,
                  QStringLiteral("the response %1 is not a number").arg(Quoted(response)));
  }
  if (dilution && CheckSampleField(SampleField::Dilution, *dilution, decimalComma, well.Dilution) !=
                      SampleRowError::None) {
    return Failed(line, SampleRowError::BadDilution,
                  QStringLiteral("the dilution %1 is not a number above 0").arg(Quoted(*dilution)));
  }
  line.Well = well;
  return line;
}

// name, response [, dilution]: one well per line.
SampleLine ReadPlainLine(const Line& text, bool decimalComma) {
  const QStringList& f = text.Fields;
  SampleLine line;
  line.Line = text.Number;
  line.Name = FieldAt(f, 0);
  if (f.size() < 2) {
    return Failed(line, SampleRowError::MissingResponse,
                  QStringLiteral("a name without a response (name TAB response [TAB dilution])"));
  }
  if (f.size() > 3) {
    line.Response = NumberText(f[1], decimalComma);
    line.Dilution = NumberText(f[2], decimalComma);
    return Failed(line, SampleRowError::ExtraFields, QStringLiteral("more than three fields"));
  }
  const std::optional<QString> dilution = f.size() == 3 ? std::optional(f[2]) : std::nullopt;
  return ReadWell(line, f[1], dilution, decimalComma);
}

// One well per non-empty response cell of the line.
void ReadNamedLine(const Line& text,
                   const NamedColumns& columns,
                   bool decimalComma,
                   std::vector<SampleLine>& lines) {
  SampleLine line;
  line.Line = text.Number;
  line.Name = FieldAt(text.Fields, columns.Name);
  const QString dilution = FieldAt(text.Fields, columns.Dilution);
  bool anyResponse = false;
  for (qsizetype column : columns.Responses) {
    const QString response = FieldAt(text.Fields, column);
    if (response.isEmpty()) continue;
    anyResponse = true;
    const std::optional<QString> given =
        dilution.isEmpty() ? std::nullopt : std::optional(dilution);
    lines.push_back(ReadWell(line, response, given, decimalComma));
  }
  if (!anyResponse) {
    lines.push_back(
        Failed(line, SampleRowError::MissingResponse, QStringLiteral("a name without a response")));
  }
}

bool IsHeader(const Line& line, bool decimalComma) {
  return line.Fields.size() >= 2 && !Number(line.Fields[1], decimalComma);
}

}  // namespace

SampleRowError CheckSampleField(SampleField field,
                                const QString& text,
                                bool decimalComma,
                                double& value) {
  switch (field) {
    case SampleField::Name:
      return core::TrimBlanks(text).isEmpty() ? SampleRowError::EmptyName : SampleRowError::None;
    case SampleField::Response: {
      const std::optional<double> response = Number(text, decimalComma);
      if (!response) return SampleRowError::BadResponse;
      value = *response;
      return SampleRowError::None;
    }
    case SampleField::Dilution: {
      const std::optional<double> dilution = Number(text, decimalComma);
      if (!dilution || !(*dilution > 0)) return SampleRowError::BadDilution;
      value = *dilution;
      return SampleRowError::None;
    }
  }
  return SampleRowError::None;
}

std::vector<SampleLine> ReadSampleLines(const QString& text, SampleRowsSyntax syntax) {
  std::vector<Line> lines = DataLines(text, syntax);
  const bool headed = syntax != SampleRowsSyntax::Strict;
  std::optional<NamedColumns> named;
  if (headed && !lines.empty()) named = ColumnsNamedBy(lines.front());
  if (named) lines.erase(lines.begin());
  const bool decimalComma = syntax == SampleRowsSyntax::Lenient && CommasAreDecimal(lines, named);
  if (headed && !named && !lines.empty() && IsHeader(lines.front(), decimalComma))
    lines.erase(lines.begin());
  std::vector<SampleLine> read;
  for (const Line& line : lines) {
    if (named) {
      ReadNamedLine(line, *named, decimalComma, read);
    } else {
      read.push_back(ReadPlainLine(line, decimalComma));
    }
  }
  return read;
}

SampleRows ReadSampleRows(const QString& text, SampleRowsSyntax syntax) {
  SampleRows rows;
  const auto fail = [](const SampleLine& line, SampleRowError error, const QString& message) {
    SampleRows failure;
    failure.Error = error;
    failure.ErrorLine = line.Line;
    failure.ErrorText = message;
    return failure;
  };
  for (const SampleLine& line : ReadSampleLines(text, syntax)) {
    if (!line.Well) return fail(line, line.Error, line.ErrorText);
    const SampleInput& well = *line.Well;
    for (const SampleInput& earlier : rows.Wells) {
      if (earlier.Name == well.Name && earlier.Dilution != well.Dilution) {
        return fail(
            line, SampleRowError::DilutionDiffers,
            QStringLiteral("line %1: sample %2 has the dilution %3 on an earlier line, %4 "
                           "here")
                .arg(line.Line)
                .arg(Quoted(well.Name), ShortNumber(earlier.Dilution), ShortNumber(well.Dilution)));
      }
    }
    rows.Wells.push_back(well);
  }
  return rows;
}

}  // namespace assay
