#include "plate/reader/xlsx_parts.h"

#include <QXmlStreamReader>

#include "core/table/number_text.h"

namespace plate {

namespace {

constexpr qsizetype kMaxSheetRows = 1'048'576;
constexpr qsizetype kMaxSheetColumns = 16'384;

// The next token; false at the end of the part, at an error, or at a document type declaration
// (which is then an error).
bool Next(QXmlStreamReader& xml) {
  if (xml.atEnd()) return false;
  xml.readNext();
  if (xml.tokenType() == QXmlStreamReader::DTD) {
    xml.raiseError(QStringLiteral("document type declaration"));
    return false;
  }
  return !xml.hasError() && xml.tokenType() != QXmlStreamReader::EndDocument;
}

bool Is(const QXmlStreamReader& xml, QXmlStreamReader::TokenType type, QLatin1StringView name) {
  return xml.tokenType() == type && xml.name() == name;
}

// The text of the element just started, its <t> elements joined outside <rPh> (the reader is
// left at the element's end).
QString RunText(QXmlStreamReader& xml, QLatin1StringView element) {
  QString text;
  int phonetic = 0;
  bool inText = false;
  while (Next(xml)) {
    if (Is(xml, QXmlStreamReader::EndElement, element)) break;
    if (xml.isStartElement()) {
      phonetic += xml.name() == QLatin1StringView("rPh") ? 1 : 0;
      inText = xml.name() == QLatin1StringView("t");
    } else if (xml.isEndElement()) {
      phonetic -= xml.name() == QLatin1StringView("rPh") ? 1 : 0;
      inText = false;
    } else if (xml.isCharacters() && inText && phonetic == 0) {
      text += xml.text();
    }
  }
  return text;
}

// "AB12" as row 11, column 27; nothing for anything else.
std::optional<std::pair<qsizetype, qsizetype>> CellReference(QStringView reference) {
  qsizetype i = 0, column = 0, row = 0;
  for (; i < reference.size() && reference[i].isUpper() && reference[i] <= u'Z'; ++i) {
    column = column * 26 + (reference[i].unicode() - u'A' + 1);
    if (column > kMaxSheetColumns) return std::nullopt;
  }
  if (i == 0 || i == reference.size()) return std::nullopt;
  for (; i < reference.size(); ++i) {
    if (reference[i] < u'0' || reference[i] > u'9') return std::nullopt;
    row = row * 10 + (reference[i].unicode() - u'0');
    if (row > kMaxSheetRows) return std::nullopt;
  }
  if (row == 0) return std::nullopt;
  return std::pair{row - 1, column - 1};
}

struct CellXml {
  QString Type;
  QString Value;   // <v>
  QString Inline;  // <is>
};

// The cell element just started, up to its end.
CellXml ReadCell(QXmlStreamReader& xml) {
  CellXml cell;
  cell.Type = xml.attributes().value(QLatin1StringView("t")).toString();
  while (Next(xml)) {
    if (Is(xml, QXmlStreamReader::EndElement, QLatin1StringView("c"))) break;
    if (Is(xml, QXmlStreamReader::StartElement, QLatin1StringView("v"))) {
      cell.Value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
    } else if (Is(xml, QXmlStreamReader::StartElement, QLatin1StringView("is"))) {
      cell.Inline = RunText(xml, QLatin1StringView("is"));
    }
  }
  return cell;
}

// The cell's text as the sheet shows it; nothing for a shared string that is not there.
std::optional<QString> CellText(const CellXml& cell, const QStringList& sharedStrings) {
  if (cell.Type == QLatin1StringView("s")) {
    bool ok = false;
    const qsizetype index = cell.Value.trimmed().toLongLong(&ok);
    if (!ok || index < 0 || index >= sharedStrings.size()) return std::nullopt;
    return sharedStrings[index];
  }
  if (cell.Type == QLatin1StringView("inlineStr")) return cell.Inline;
  if (cell.Type == QLatin1StringView("b")) {
    return cell.Value.trimmed() == QLatin1StringView("1") ? QStringLiteral("TRUE")
                                                          : QStringLiteral("FALSE");
  }
  return cell.Value;
}

class SheetCells {
 public:
  explicit SheetCells(qsizetype& budget) : m_budget(budget) {}

  bool Put(qsizetype row, qsizetype column, const QString& text) {
    if (text.isEmpty()) return true;
    // A row costs as much as a cell, so that far-apart rows cannot fill the memory either.
    const qsizetype rows = static_cast<qsizetype>(m_sheet.Rows.size());
    if (row >= rows) {
      if (row + 1 - rows > m_budget) return false;
      m_budget -= row + 1 - rows;
      m_sheet.Rows.resize(static_cast<std::size_t>(row) + 1);
    }
    QStringList& cells = m_sheet.Rows[static_cast<std::size_t>(row)];
    if (column >= cells.size()) {
      const qsizetype added = column + 1 - cells.size();
      if (added > m_budget) return false;
      m_budget -= added;
      cells.resize(column + 1);
    }
    cells[column] = text;
    return true;
  }
  ReaderSheet Take() { return std::move(m_sheet); }

 private:
  qsizetype& m_budget;
  ReaderSheet m_sheet;
};

template <typename T>
XlsxPart<T> Failed(XlsxPartProblem problem) {
  return {std::nullopt, problem};
}

}  // namespace

XlsxPart<QStringList> ReadSharedStrings(const QByteArray& bytes) {
  QXmlStreamReader xml(bytes);
  QStringList strings;
  while (Next(xml)) {
    if (!Is(xml, QXmlStreamReader::StartElement, QLatin1StringView("si"))) continue;
    if (strings.size() >= kMaxReaderCells)
      return Failed<QStringList>(XlsxPartProblem::TooManyCells);
    strings << core::TrimBlanks(RunText(xml, QLatin1StringView("si")));
  }
  if (xml.hasError()) return Failed<QStringList>(XlsxPartProblem::Broken);
  return {strings, XlsxPartProblem::None};
}

XlsxPart<ReaderSheet> ReadWorksheet(const QByteArray& bytes,
                                    const QStringList& sharedStrings,
                                    qsizetype& cellBudget) {
  QXmlStreamReader xml(bytes);
  SheetCells cells(cellBudget);
  qsizetype row = -1, column = -1;
  while (Next(xml)) {
    if (Is(xml, QXmlStreamReader::StartElement, QLatin1StringView("row"))) {
      bool numbered = false;
      const qsizetype number = xml.attributes().value(QLatin1StringView("r")).toLongLong(&numbered);
      row = numbered && number >= 1 ? number - 1 : row + 1;
      column = -1;
      if (row >= kMaxSheetRows) return Failed<ReaderSheet>(XlsxPartProblem::Broken);
    } else if (Is(xml, QXmlStreamReader::StartElement, QLatin1StringView("c"))) {
      const QStringView reference = xml.attributes().value(QLatin1StringView("r"));
      if (reference.isEmpty()) {
        ++column;
        row = std::max<qsizetype>(row, 0);
      } else if (const auto place = CellReference(reference)) {
        std::tie(row, column) = *place;
      } else {
        return Failed<ReaderSheet>(XlsxPartProblem::Broken);
      }
      if (column >= kMaxSheetColumns) return Failed<ReaderSheet>(XlsxPartProblem::Broken);
      const std::optional<QString> text = CellText(ReadCell(xml), sharedStrings);
      if (!text) return Failed<ReaderSheet>(XlsxPartProblem::Broken);
      if (!cells.Put(row, column, core::TrimBlanks(*text))) {
        return Failed<ReaderSheet>(XlsxPartProblem::TooManyCells);
      }
    }
  }
  if (xml.hasError()) return Failed<ReaderSheet>(XlsxPartProblem::Broken);
  return {cells.Take(), XlsxPartProblem::None};
}

}  // namespace plate
