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

constexpr int kNumberColumns[] = {SampleSheet::kResponse, SampleSheet::kDilution};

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
  return m_rows[static_cast<std::size_t>(row)].Texts[static_cast<std::size_t>(column)];
}

void SampleSheet::SetCell(int row, int column, const QString& text) {
  if (row < 0 || column < 0 || column >= kColumnCount) return;
  if (row >= RowCount()) {
    if (IsBlank(text)) return;
    m_rows.resize(static_cast<std::size_t>(row) + 1);
  }
  Row& cells = m_rows[static_cast<std::size_t>(row)];
  cells.Texts[static_cast<std::size_t>(column)] = text;
  cells.Written[static_cast<std::size_t>(column)] = false;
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

void SampleSheet::SetDecimal(core::DecimalChoice decimal) {
  if (decimal == m_decimal) return;
  m_decimal = decimal;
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
      Row& at = m_rows[static_cast<std::size_t>(row + summary.Rows++)];
      at.Texts[static_cast<std::size_t>(column)] = cell;
      at.Written[static_cast<std::size_t>(column)] = false;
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
    // A line that was read has its numbers written with a decimal point.
    const bool read = line.Well.has_value();
    m_rows[static_cast<std::size_t>(row++)] = {{line.Name, line.Response, line.Dilution},
                                               {false, read, read}};
    if (line.Error == assay::SampleRowError::ExtraFields) ++withExtras;
  }
  return withExtras;
}

void SampleSheet::SetWells(const std::vector<assay::SampleInput>& wells) {
  m_rows.clear();
  for (const assay::SampleInput& well : wells) {
    m_rows.push_back({{well.Name, well.Unread.isEmpty() ? Exact(well.Response) : well.Unread,
                       Exact(well.Dilution)},
                      {false, true, true}});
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
  while (!m_rows.empty() &&
         std::all_of(m_rows.back().Texts.begin(), m_rows.back().Texts.end(), IsBlank)) {
    m_rows.pop_back();
  }
}

void SampleSheet::Check() {
  m_problems.clear();
  m_wells.clear();
  core::DecimalTally tally;
  for (const Row& row : m_rows) {
    for (int column : kNumberColumns) {
      tally.Add(core::TrimBlanks(row.Texts[static_cast<std::size_t>(column)]));
    }
  }
  const core::DecimalMark doubtful = tally.Mark(m_decimal);
  for (int r = 0; r < RowCount(); ++r) {
    const Row& row = m_rows[static_cast<std::size_t>(r)];
    if (std::all_of(row.Texts.begin(), row.Texts.end(), IsBlank)) continue;
    const std::size_t problemsBefore = m_problems.size();
    const auto problem = [&](int column, const QString& reason) {
      if (!reason.isEmpty()) m_problems.push_back({r, column, reason});
    };
    assay::SampleInput well;
    if (assay::CheckSampleField(assay::SampleField::Name, row.Texts[kName],
                                core::DecimalMark::Point, well) != assay::SampleRowError::None) {
      problem(kName, SampleFieldProblem(assay::SampleRowError::EmptyName, row.Texts[kName]));
    }
    if (IsBlank(row.Texts[kResponse])) {
      problem(kResponse, SampleFieldProblem(assay::SampleRowError::MissingResponse, {}));
    } else {
      problem(kResponse, NumberProblem(row, kResponse, doubtful, well));
    }
    if (!IsBlank(row.Texts[kDilution]))
      problem(kDilution, NumberProblem(row, kDilution, doubtful, well));
    if (m_problems.size() != problemsBefore) continue;
    m_wells.push_back(well);
  }
}

QString SampleSheet::NumberProblem(const Row& row,
                                   int column,
                                   core::DecimalMark doubtful,
                                   assay::SampleInput& well) const {
  const QString& text = row.Texts[static_cast<std::size_t>(column)];
  const assay::SampleField field =
      column == kResponse ? assay::SampleField::Response : assay::SampleField::Dilution;
  const core::DecimalEvidence evidence = core::CellEvidence(core::TrimBlanks(text));
  const bool doubt = evidence == core::DecimalEvidence::Ambiguous &&
                     !row.Written[static_cast<std::size_t>(column)];
  const core::DecimalMark mark = doubt ? doubtful
                                 : evidence == core::DecimalEvidence::Comma
                                     ? core::DecimalMark::Comma
                                     : core::DecimalMark::Point;
  const assay::SampleRowError error = assay::CheckSampleField(field, text, mark, well);
  if (error == assay::SampleRowError::None) return {};
  // No number with the mark it takes, or without one: the problem is its mark.
  if (doubt && !core::ReadDecimalCell(core::TrimBlanks(text), mark).Value) {
    return SampleMarkProblem(field, text, mark);
  }
  return SampleFieldProblem(error, text);
}

}  // namespace workbench
