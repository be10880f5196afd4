#include "assay/sample_rows.h"

#include <QRegularExpression>
#include <optional>

#include "app/core/number_text.h"
#include "assay/assay_texts.h"

namespace assay {

namespace {

struct Line {
  int Number = 0;  // 1-based
  QStringList Fields;
};

// For CSV the caller passes the record's fields joined together, so a record of empty cells such
// as ",,," is skipped as a blank line is.
bool IsSkipped(const QString& line) {
  const QString trimmed = core::TrimBlanks(line);
  return trimmed.isEmpty() || trimmed.startsWith(u'#');
}

// Tabs keep empty fields, so "A TAB TAB 2" has three fields with an empty response. Runs of spaces
// count as one separator, so "A   0.5 2" also has three, but an empty field cannot be expressed
// that way.
QStringList SplitFields(const QString& line, SampleRowsSyntax syntax) {
  if (syntax == SampleRowsSyntax::Lenient && !line.contains(u'\t')) {
    static const QRegularExpression blanks(QStringLiteral("[ ]+"));
    return core::TrimBlanks(line).split(blanks, Qt::SkipEmptyParts);
  }
  return line.split(u'\t');
}

std::vector<Line> DataLines(const QString& text, SampleRowsSyntax syntax) {
  std::vector<Line> lines;
  const QStringList texts = text.split(u'\n');
  for (qsizetype i = 0; i < texts.size(); ++i) {
    QString line = texts[i];
    if (line.endsWith(u'\r')) line.chop(1);
    if (IsSkipped(line)) continue;
    lines.push_back({static_cast<int>(i) + 1, SplitFields(line, syntax)});
  }
  return lines;
}

// Decimal commas count only where no response or dilution has a decimal point.
bool CommasAreDecimal(const std::vector<Line>& lines) {
  for (const Line& line : lines) {
    for (qsizetype f = 1; f < line.Fields.size(); ++f) {
      if (line.Fields[f].contains(u'.')) return false;
    }
  }
  return true;
}

// Takes the field by value because the comma is replaced in it; the caller's text stays as
// written.
std::optional<double> Number(QString field, bool decimalComma) {
  if (decimalComma) field.replace(u',', u'.');
  return core::ParseNumber(core::TrimBlanks(field));
}

SampleRows Failure(const Line& line, SampleRowError error, const QString& text) {
  SampleRows rows;
  rows.Error = error;
  rows.ErrorLine = line.Number;
  rows.ErrorText = QStringLiteral("line %1: ").arg(line.Number) + text;
  return rows;
}

QString Quoted(const QString& text) { return u'"' + core::TrimBlanks(text) + u'"'; }

// The well of one line, or the failure it is.
std::optional<SampleRows> ReadWell(const Line& line, bool decimalComma, SampleInput& well) {
  const QStringList& f = line.Fields;
  if (f.size() < 2) {
    return Failure(line, SampleRowError::MissingResponse,
                   QStringLiteral("a name without a response (name TAB response [TAB dilution])"));
  }
  if (f.size() > 3)
    return Failure(line, SampleRowError::ExtraFields, QStringLiteral("more than three fields"));
  well.Name = core::TrimBlanks(f[0]);
  if (well.Name.isEmpty())
    return Failure(line, SampleRowError::EmptyName, QStringLiteral("the sample has no name"));
  const std::optional<double> response = Number(f[1], decimalComma);
  if (!response) {
    return Failure(line, SampleRowError::BadResponse,
                   QStringLiteral("the response %1 is not a number").arg(Quoted(f[1])));
  }
  well.Response = *response;
  well.Dilution = 1;
  if (f.size() == 3) {
    const std::optional<double> dilution = Number(f[2], decimalComma);
    if (!dilution || !(*dilution > 0)) {
      return Failure(line, SampleRowError::BadDilution,
                     QStringLiteral("the dilution %1 is not a number above 0").arg(Quoted(f[2])));
    }
    well.Dilution = *dilution;
  }
  return std::nullopt;
}

// A single field is not taken for a header; it is read as data and fails as a missing response.
bool IsHeader(const Line& line, bool decimalComma) {
  return line.Fields.size() >= 2 && !Number(line.Fields[1], decimalComma);
}

}  // namespace

SampleRows ReadSampleRows(const QString& text, SampleRowsSyntax syntax) {
  const bool lenient = syntax == SampleRowsSyntax::Lenient;
  std::vector<Line> lines = DataLines(text, syntax);
  const bool decimalComma = lenient && CommasAreDecimal(lines);
  if (lenient && !lines.empty() && IsHeader(lines.front(), decimalComma))
    lines.erase(lines.begin());
  SampleRows rows;
  for (const Line& line : lines) {
    SampleInput well;
    if (std::optional<SampleRows> failure = ReadWell(line, decimalComma, well)) return *failure;
    for (const SampleInput& earlier : rows.Wells) {
      if (earlier.Name == well.Name && earlier.Dilution != well.Dilution) {
        return Failure(
            line, SampleRowError::DilutionDiffers,
            QStringLiteral("sample %1 has the dilution %2 on an earlier line, %3 here")
                .arg(Quoted(well.Name), ShortNumber(earlier.Dilution), ShortNumber(well.Dilution)));
      }
    }
    rows.Wells.push_back(well);
  }
  return rows;
}

}  // namespace assay
