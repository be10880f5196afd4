#include "workbench/results/sample_sheet.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "assay/samples/sample_rows.h"
#include "core/table/number_text.h"
#include "workbench/results/assay_words.h"

namespace workbench {

namespace {

bool IsBlank(const QString& text) { return core::TrimBlanks(text).isEmpty(); }

// A cell typed on its own takes a decimal comma when it has no decimal point.
core::DecimalMark MarkOf(const QString& text) {
  return text.contains(u'.') ? core::DecimalMark::Point : core::DecimalMark::Comma;
}

QString Exact(double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); }

// Text whose every line holds at most one field: a column of cells.
bool IsOneColumn(const QString& text) {
  static const QRegularExpression separator(QStringLiteral("[\\t ]"));
  for (QString line : text.split(u'\n')) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (core::TrimBlanks(line).contains(separator)) return false;
  }
  return true;
}

QStringList ColumnCells(const QString& text) {
  QStringList cells = text.split(u'\n');
  while (!cells.isEmpty() && IsBlank(cells.back())) cells.removeLast();
  for (QString& cell : cells) cell = core::TrimBlanks(cell);
  return cells;
}

}  // namespace

QString SampleSheet::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0 || column >= kColumnCount) return {};
  return m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void SampleSheet::SetCell(int row, int column, const QString& text) {
  if (row < 0 || column < 0 || column >= kColumnCount) return;
  if (row >= RowCount()) {
    if (IsBlank(text)) return;
    m_rows.resize(static_cast<std::size_t>(row) + 1);
  }
  m_rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = text;
  DropTrailingBlankRows();
  Check();
}

void SampleSheet::InsertRows(int row, int count) {
  if (row < 0 || row >= RowCount() || count <= 0) return;
  m_rows.insert(m_rows.begin() + row, static_cast<std::size_t>(count), Row{});
  Check();
}

void SampleSheet::RemoveRows(int row, int count) {
  if (row < 0 || row >= RowCount() || count <= 0) return;
  const int end = std::min(RowCount(), row + count);
  m_rows.erase(m_rows.begin() + row, m_rows.begin() + end);
  DropTrailingBlankRows();
  Check();
}

void SampleSheet::Clear() {
  m_rows.clear();
  Check();
}

SampleSheet::PasteSummary SampleSheet::Paste(int row, int column, const QString& text) {
  PasteSummary summary;
  row = std::max(row, 0);
  if (IsOneColumn(text)) {
    const QStringList cells = ColumnCells(text);
    column = std::clamp(column, 0, kColumnCount - 1);
    const int end = row + static_cast<int>(cells.size());
    if (end > RowCount()) m_rows.resize(static_cast<std::size_t>(end));
    for (const QString& cell : cells) {
      m_rows[static_cast<std::size_t>(row + summary.Rows++)][static_cast<std::size_t>(column)] =
          cell;
    }
  } else {
    const assay::SampleLines lines = assay::ReadSampleLines(text, assay::SampleRowsSyntax::Text);
    summary.Refusal = SampleTextProblem(lines);
    if (!summary.Refusal.isEmpty()) return summary;
    summary.Rows = static_cast<int>(lines.Lines.size());
    summary.LinesWithExtras = PutLines(row, lines.Lines);
  }
  DropTrailingBlankRows();
  Check();
  return summary;
}

QString SampleSheet::Load(const QString& csvText) {
  const assay::SampleLines lines = assay::ReadSampleLines(csvText, assay::SampleRowsSyntax::Csv);
  const QString refusal = SampleTextProblem(lines);
  if (!refusal.isEmpty()) return refusal;
  m_rows.clear();
  PutLines(0, lines.Lines);
  DropTrailingBlankRows();
  Check();
  return {};
}

int SampleSheet::PutLines(int row, const std::vector<assay::SampleLine>& lines) {
  const int end = row + static_cast<int>(lines.size());
  if (end > RowCount()) m_rows.resize(static_cast<std::size_t>(end));
  int withExtras = 0;
  for (const assay::SampleLine& line : lines) {
    m_rows[static_cast<std::size_t>(row++)] = {line.Name, line.Response, line.Dilution};
    if (line.Error == assay::SampleRowError::ExtraFields) ++withExtras;
  }
  return withExtras;
}

void SampleSheet::SetWells(const std::vector<assay::SampleInput>& wells) {
  m_rows.clear();
  for (const assay::SampleInput& well : wells) {
    m_rows.push_back({well.Name, well.Unread.isEmpty() ? Exact(well.Response) : well.Unread,
                      Exact(well.Dilution)});
  }
  DropTrailingBlankRows();
  Check();
}

QString SampleSheet::ProblemAt(int row, int column) const {
  for (const Problem& problem : m_problems) {
    if (problem.Row == row && problem.Column == column) return problem.Reason;
  }
  return {};
}

void SampleSheet::DropTrailingBlankRows() {
  while (!m_rows.empty() && std::all_of(m_rows.back().begin(), m_rows.back().end(), IsBlank)) {
    m_rows.pop_back();
  }
}

void SampleSheet::Check() {
  m_problems.clear();
  m_wells.clear();
  for (int r = 0; r < RowCount(); ++r) {
    const Row& row = m_rows[static_cast<std::size_t>(r)];
    if (std::all_of(row.begin(), row.end(), IsBlank)) continue;
    const std::size_t problemsBefore = m_problems.size();
    const auto problem = [&](int column, assay::SampleRowError error) {
      m_problems.push_back(
          {r, column, SampleFieldProblem(error, row[static_cast<std::size_t>(column)])});
    };
    assay::SampleInput well;
    const QString& response = row[kResponse];
    const QString& dilution = row[kDilution];
    if (assay::CheckSampleField(assay::SampleField::Name, row[kName], core::DecimalMark::Point,
                                well) != assay::SampleRowError::None) {
      problem(kName, assay::SampleRowError::EmptyName);
    }
    if (IsBlank(response)) {
      problem(kResponse, assay::SampleRowError::MissingResponse);
    } else if (assay::CheckSampleField(assay::SampleField::Response, response, MarkOf(response),
                                       well) != assay::SampleRowError::None) {
      problem(kResponse, assay::SampleRowError::BadResponse);
    }
    if (!IsBlank(dilution) &&
        assay::CheckSampleField(assay::SampleField::Dilution, dilution, MarkOf(dilution), well) !=
            assay::SampleRowError::None) {
      problem(kDilution, assay::SampleRowError::BadDilution);
    }
    if (m_problems.size() != problemsBefore) continue;
    m_wells.push_back(well);
  }
}

}  // namespace workbench
