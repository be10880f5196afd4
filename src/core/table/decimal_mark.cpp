#include "core/table/decimal_mark.h"

#include "core/table/number_text.h"

namespace core {

namespace {

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The cell with its one comma as a point.
QString WithPoint(QStringView cell) {
  QString text = cell.toString();
  text.replace(u',', u'.');
  return text;
}

qsizetype DigitsFrom(QStringView text, qsizetype at) {
  qsizetype end = at;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - at;
}

// The data table's number syntax with the decimal mark at `mark`: blanks, a sign, digits around
// the mark (one at least), an optional exponent, nothing after. The syntax alone, without the
// conversion: the readers read every cell of a plate this way.
bool HasNumberSyntax(QStringView cell, qsizetype mark) {
  qsizetype at = 0;
  while (at < mark && cell[at] == u' ') ++at;
  if (at < mark && (cell[at] == u'+' || cell[at] == u'-')) ++at;
  const qsizetype whole = DigitsFrom(cell, at);
  if (at + whole != mark) return false;
  const qsizetype fraction = DigitsFrom(cell, mark + 1);
  if (whole + fraction == 0) return false;
  at = mark + 1 + fraction;
  if (at == cell.size()) return true;
  if (cell[at] != u'e' && cell[at] != u'E') return false;
  ++at;
  if (at < cell.size() && (cell[at] == u'+' || cell[at] == u'-')) ++at;
  const qsizetype exponent = DigitsFrom(cell, at);
  return exponent > 0 && at + exponent == cell.size();
}

}  // namespace

DecimalEvidence CellEvidence(QStringView cell) {
  const qsizetype commas = cell.count(u',');
  if (commas + cell.count(u'.') != 1) return DecimalEvidence::None;
  const qsizetype mark = commas == 1 ? cell.indexOf(u',') : cell.indexOf(u'.');
  if (!HasNumberSyntax(cell, mark)) return DecimalEvidence::None;
  qsizetype start = 0;
  while (start < mark && !IsDigit(cell[start])) ++start;  // blanks and the sign
  const QStringView whole = cell.sliced(start, mark - start);
  const qsizetype fraction = DigitsFrom(cell, mark + 1);
  // A thousands group: one to three digits without a leading zero, then exactly three digits
  // ending the cell (no exponent).
  const bool thousands = !whole.isEmpty() && whole.size() <= 3 && whole[0] != u'0' &&
                         fraction == 3 && mark + 4 == cell.size();
  if (thousands) return DecimalEvidence::Ambiguous;
  return commas == 1 ? DecimalEvidence::Comma : DecimalEvidence::Point;
}

void DecimalTally::Add(QStringView cell) {
  switch (CellEvidence(cell)) {
    case DecimalEvidence::Point:
      m_point = true;
      break;
    case DecimalEvidence::Comma:
      m_comma = true;
      break;
    case DecimalEvidence::None:
    case DecimalEvidence::Ambiguous:
      break;
  }
}

DecimalMark DecimalTally::Mark(DecimalChoice choice) const {
  if (m_point) return DecimalMark::Point;
  if (m_comma) return DecimalMark::Comma;
  switch (choice) {
    case DecimalChoice::Point:
      return DecimalMark::Point;
    case DecimalChoice::Comma:
      return DecimalMark::Comma;
    case DecimalChoice::Evidence:
      break;
  }
  return DecimalMark::Undecided;
}

DecimalCell ReadDecimalCell(QStringView cell, DecimalMark mark) {
  switch (mark) {
    case DecimalMark::Point:
      return {ParseNumber(cell)};
    case DecimalMark::Comma:
      if (cell.contains(u'.')) return {};
      return {ParseNumber(WithPoint(cell))};
    case DecimalMark::Undecided:
      if (CellEvidence(cell) == DecimalEvidence::Ambiguous) return {std::nullopt, true};
      return {ParseNumber(cell)};
  }
  return {};
}

QString DecimalReading(QStringView cell) { return TrimBlanks(WithPoint(cell)); }

QString ThousandsReading(QStringView cell) {
  QString text = TrimBlanks(cell);
  text.remove(u',').remove(u'.');
  return text;
}

}  // namespace core
