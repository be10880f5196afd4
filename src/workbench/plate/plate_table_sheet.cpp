#include "workbench/plate/plate_table_sheet.h"

#include <map>
#include <set>

#include "core/table/number_text.h"
#include "plate/read/plate_fields.h"
#include "plate/read/plate_tables.h"
#include "workbench/plate/plate_labels.h"

namespace workbench {

QString PlateTableSheet::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= kColumnCount) return {};
  return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void PlateTableSheet::SetCell(int row, int column, const QString& text) {
  if (row < 0 || column < 0 || column >= kColumnCount) return;
  if (row >= RowCount()) m_rows.resize(static_cast<std::size_t>(row) + 1);
  m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = core::TrimBlanks(text);
  DropTrailingBlankRows();
}

PlateTableSheet::PasteSummary PlateTableSheet::Paste(int row, const QString& text) {
  PasteSummary summary;
  for (const plate::TableLineText& line : plate::ReadTableLines(text)) {
    SetCell(row + summary.Rows, kName, line.Name);
    SetCell(row + summary.Rows, kValue, line.Value);
    ++summary.Rows;
    summary.LinesWithExtras += line.ExtraFields ? 1 : 0;
  }
  return summary;
}

QString PlateTableSheet::Text() const {
  QString text;
  for (const Row& row : m_rows) {
    if (!row[kValue].isEmpty())
      text += plate::QuotedField(row[kName]) + u'\t' + plate::QuotedField(row[kValue]);
    text += u'\n';
  }
  return text;
}

QStringList PlateTableSheet::NamesIn(const plate::PlateLayout& layout) const {
  std::map<int, QString> levels;
  std::set<QString, decltype(&NaturalLess)> qcs(&NaturalLess), samples(&NaturalLess);
  for (const QString& label : layout.Labels) {
    const plate::WellLabel classified = plate::ClassifyLabel(label);
    if (classified.Role == plate::WellRole::Standard) levels.try_emplace(classified.Level, label);
    if (classified.Role == plate::WellRole::Qc) qcs.insert(label);
    if (classified.Role == plate::WellRole::Unknown) samples.insert(label);
  }
  QStringList names;
  switch (m_kind) {
    case PlateTableKind::Standards:
      for (const auto& [level, label] : levels) names << label;
      break;
    case PlateTableKind::Dilutions:
      names.append(QStringList(samples.begin(), samples.end()));
      [[fallthrough]];
    case PlateTableKind::Qcs:
      names.append(QStringList(qcs.begin(), qcs.end()));
      break;
  }
  return names;
}

void PlateTableSheet::FollowNames(const QStringList& names) {
  std::vector<Row> followed;
  std::vector<bool> taken(m_rows.size(), false);
  for (const QString& name : names) {
    const int row = RowOf(name);
    if (row >= 0 && !taken[static_cast<std::size_t>(row)]) {
      taken[static_cast<std::size_t>(row)] = true;
      followed.push_back(m_rows[static_cast<std::size_t>(row)]);
    } else {
      followed.push_back({name, QString()});
    }
  }
  for (std::size_t r = 0; r < m_rows.size(); ++r) {
    if (!taken[r] && !m_rows[r][kValue].isEmpty()) followed.push_back(m_rows[r]);
  }
  m_rows = std::move(followed);
  DropTrailingBlankRows();
}

int PlateTableSheet::RowOf(const QString& label) const {
  for (int r = 0; r < RowCount(); ++r) {
    if (SameEntry(m_rows[static_cast<std::size_t>(r)][kName], label)) return r;
  }
  return -1;
}

bool PlateTableSheet::SameEntry(const QString& a, const QString& b) const {
  if (m_kind != PlateTableKind::Standards) return a == b;
  const plate::WellLabel first = plate::ClassifyLabel(a), second = plate::ClassifyLabel(b);
  return first.Role == plate::WellRole::Standard && second.Role == plate::WellRole::Standard &&
         first.Level == second.Level;
}

void PlateTableSheet::DropTrailingBlankRows() {
  while (!m_rows.empty() && m_rows.back()[kName].isEmpty() && m_rows.back()[kValue].isEmpty())
    m_rows.pop_back();
}

}  // namespace workbench
