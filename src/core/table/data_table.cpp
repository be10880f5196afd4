#include "core/table/data_table.h"

#include <algorithm>
#include <utility>

#include "core/table/number_text.h"

namespace core {

namespace {

const QChar kExclusionMarker(0x00D7);  // ×
constexpr int kMarkedHeadingWidth = 4;

}  // namespace

DataTable::DataTable() {
  m_cells[kXColumn][0] = QStringLiteral("X (浓度/剂量)");
  m_cells[kYColumn][0] = QStringLiteral("Y (反应值)");
  // Every plate's run fills a table: the row numbers are written once, and each table's refer to
  // them without a count of their users (which threads running plates would all update).
  struct RowNumbers {
    char16_t Text[kRowCount][3] = {};
    qsizetype Length[kRowCount] = {};
  };
  static const RowNumbers numbers = [] {
    RowNumbers all;
    for (int row = 1; row <= kLastRow; ++row) {
      const QString number = QString::number(row);
      std::copy(number.utf16(), number.utf16() + number.size(), all.Text[row]);
      all.Length[row] = number.size();
    }
    return all;
  }();
  for (int row = 1; row <= kLastRow; ++row) {
    m_cells[0][row] = QString::fromRawData(reinterpret_cast<const QChar*>(numbers.Text[row]),
                                           numbers.Length[row]);
  }
}

bool DataTable::IsExcluded(int row) const { return m_cells[0][row].contains(kExclusionMarker); }

void DataTable::SetExcluded(int row, bool excluded) {
  const QString number = QString::number(row);
  m_cells[0][row] =
      excluded ? number.leftJustified(kMarkedHeadingWidth, u' ') + kExclusionMarker : number;
}

void DataTable::InsertCell(int column, int row) {
  auto& cells = m_cells[column];
  for (int r = kLastRow; r > row; --r) cells[r] = cells[r - 1];
  cells[row].clear();
}

void DataTable::DeleteCell(int column, int row) {
  auto& cells = m_cells[column];
  for (int r = row; r < kLastRow; ++r) cells[r] = cells[r + 1];
  cells[kLastRow].clear();
}

void DataTable::InsertRow(int row) {
  MoveRowsDown(row, 1);
  m_cells[kXColumn][row].clear();
  m_cells[kYColumn][row].clear();
}

void DataTable::DeleteRow(int row) {
  DeleteCell(kXColumn, row);
  DeleteCell(kYColumn, row);
  for (int r = row; r < kLastRow; ++r) SetExcluded(r, IsExcluded(r + 1));
  SetExcluded(kLastRow, false);
}

void DataTable::MoveRowsDown(int row, int count) {
  for (int column : {kXColumn, kYColumn}) {
    auto& cells = m_cells[column];
    for (int r = kLastRow; r >= row + count; --r) cells[r] = cells[r - count];
  }
  for (int r = kLastRow; r >= row + count; --r) SetExcluded(r, IsExcluded(r - count));
  for (int r = row; r < row + count && r <= kLastRow; ++r) SetExcluded(r, false);
}

void DataTable::SwapXY() {
  for (int row = 1; row <= kLastRow; ++row) {
    std::swap(m_cells[kXColumn][row], m_cells[kYColumn][row]);
  }
}

void DataTable::ClearData() {
  for (int row = 1; row <= kLastRow; ++row) {
    m_cells[kXColumn][row].clear();
    m_cells[kYColumn][row].clear();
  }
}

int LastUsedRow(const DataTable& table) {
  for (int row = DataTable::kLastRow; row >= 1; --row) {
    if (!TrimmedBlanks(table.Cell(DataTable::kXColumn, row)).isEmpty() ||
        !TrimmedBlanks(table.Cell(DataTable::kYColumn, row)).isEmpty()) {
      return row;
    }
  }
  return 0;
}

bool IsCellText(const QString& text) {
  return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 31; });
}

QString AcceptedEditText(const QString& savedText, const QString& editorText) {
  return IsCellText(editorText) ? editorText : savedText;
}

QString CellCopyText(const DataTable& table, const Preferences& settings, int column, int row) {
  const QString& text = table.Cell(column, row);
  if (settings.FixedDecPoint) {
    if (const std::optional<double> value = ParseNumber(text)) {
      return FormatFixedDecimals(*value, settings.Decimals);
    }
  }
  return text;
}

}  // namespace core
