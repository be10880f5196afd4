#include "plate/run/results_csv.h"

#include <QHash>
#include <algorithm>
#include <string>
#include <string_view>

#include "assay/output/assay_texts.h"
#include "assay/output/csv_records.h"
#include "core/fit/weighting.h"
#include "core/table/number_text.h"

namespace plate {

namespace {

QString Concentration(const char* heading, const QString& unit) {
  const QString text = QString::fromLatin1(heading);
  return unit.isEmpty() ? text : text + QStringLiteral(" (") + unit + u')';
}

// A number cell as it is; a text cell (a name, a reader's text, the flags) as a spreadsheet must
// take it, never as the start of a formula, in the CSV and in the clipboard's text alike.
QString CsvCell(const QString& cell) {
  return core::IsNumberText(cell) ? cell : assay::CsvField(cell);
}

QString TabCell(QString cell) {
  cell.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
  return core::IsNumberText(cell) ? cell : assay::SpreadsheetText(cell);
}

// The rows' cells as texts (the window's copy, the tests): each cell put together from its
// parts, then placed in its row. A cell made after Keep() is kept apart instead (Kept()), to be
// placed in every row of a run (Put).
class TextCells {
 public:
  using Cell = QString;
  void Begin() { m_cell = QString(); }
  void Add(QStringView text) { m_cell += text; }
  void AddNumber(double value) { m_cell += assay::ExactNumber(value); }
  void End() {
    if (std::exchange(m_keeping, false)) {
      m_kept = m_cell;
    } else {
      m_row << m_cell;
    }
  }
  void Keep() { m_keeping = true; }
  Cell Kept() { return std::move(m_kept); }
  void Put(const Cell& cell) { m_row << cell; }
  void EndRow() { m_rows.push_back(std::exchange(m_row, {})); }
  std::vector<QStringList> Rows() { return std::move(m_rows); }

 private:
  QString m_cell;
  bool m_keeping = false;
  QString m_kept;
  QStringList m_row;
  std::vector<QStringList> m_rows;
};

// The same cells as the CSV's UTF-8 bytes, written as they come: a day of plates writes
// millions. A cell that CsvField would leave as it is (no formula's first character, nothing to
// quote; every number among them) needs no test of its number syntax; only the others are taken
// back as text for CsvCell. The parts of a cell meet at ASCII characters, so the bytes of the
// parts are the bytes of the whole.
class CsvCells {
 public:
  using Cell = std::string;  // a field as the CSV writes it
  explicit CsvCells(std::string& out) : m_out(out) {}
  void Begin() { m_cell.clear(); }
  void Add(QStringView text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii) {
      const QByteArray utf8 = text.toUtf8();
      m_cell.append(utf8.constData(), static_cast<std::size_t>(utf8.size()));
      return;
    }
    const std::size_t at = m_cell.size();
    m_cell.resize(at + static_cast<std::size_t>(text.size()));
    std::transform(text.begin(), text.end(), m_cell.begin() + static_cast<std::ptrdiff_t>(at),
                   [](QChar c) { return static_cast<char>(c.unicode()); });
  }
  void AddNumber(double value) {
    char text[assay::kExactNumberSize];
    m_cell.append(text, static_cast<std::size_t>(assay::WriteExactNumber(value, text)));
  }
  void End() {
    if (std::exchange(m_keeping, false)) {
      m_kept.clear();
      AppendField(m_kept);
      return;
    }
    Separate();
    AppendField(m_out);
  }
  void Keep() { m_keeping = true; }
  Cell Kept() { return std::move(m_kept); }
  void Put(const Cell& cell) {
    Separate();
    m_out += cell;
  }
  void EndRow() {
    m_out += "\r\n";
    m_started = false;
  }

 private:
  void Separate() {
    if (m_started) m_out += ',';
    m_started = true;
  }

  void AppendField(std::string& to) const {
    if (CsvFieldKeeps(m_cell)) {
      to += m_cell;
    } else {
      const QString cell = QString::fromUtf8(m_cell.data(), static_cast<qsizetype>(m_cell.size()));
      to += CsvCell(cell).toStdString();
    }
  }

  // What assay::CsvField returns unchanged.
  static bool CsvFieldKeeps(std::string_view cell) {
    const std::size_t at = cell.find_first_not_of('\'');
    if (at != std::string_view::npos) {
      switch (cell[at]) {
        case '=':
        case '+':
        case '-':
        case '@':
        case '\t':
        case '\r':
          return false;
        default:
          break;
      }
    }
    return std::none_of(cell.begin(), cell.end(),
                        [](char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; });
  }

  std::string& m_out;
  std::string m_cell;
  bool m_started = false;
  bool m_keeping = false;
  std::string m_kept;
};

template <typename Cells>
void Text(Cells& cells, QStringView text) {
  cells.Begin();
  cells.Add(text);
  cells.End();
}

template <typename Cells>
void Number(Cells& cells, const std::optional<double>& value) {
  cells.Begin();
  if (value) cells.AddNumber(*value);
  cells.End();
}

template <typename Cells>
void Verdict(Cells& cells, bool accepted) {
  Text(cells, accepted ? u"accepted" : u"rejected");
}

// The wells' responses as entered, then the reader's texts of those without a number.
template <typename Cells>
void Responses(Cells& cells, const assay::SampleResult& s) {
  cells.Begin();
  bool first = true;
  const auto separate = [&] {
    if (!first) cells.Add(u" ");
    first = false;
  };
  for (double response : s.Responses) {
    separate();
    cells.AddNumber(response);
  }
  for (const QString& text : s.Unread) {
    separate();
    cells.Add(text);
  }
  cells.End();
}

// What ReportedText says, with the numbers written by the cells.
template <typename Cells>
void Reported(Cells& cells,
              assay::ReportedKind kind,
              const std::optional<double>& value,
              const std::optional<double>& limit) {
  cells.Begin();
  switch (kind) {
    case assay::ReportedKind::Number:
      if (value) cells.AddNumber(*value);
      break;
    case assay::ReportedKind::BelowLloq:
    case assay::ReportedKind::AboveUloq:
      if (limit) {
        cells.Add(kind == assay::ReportedKind::BelowLloq ? u"<" : u">");
        cells.AddNumber(*limit);
      }
      break;
    case assay::ReportedKind::CurveRejected:
      cells.Add(assay::kCurveRejectedText);
      break;
    case assay::ReportedKind::None:
      break;
  }
  cells.End();
}

template <typename Cells>
void Flags(Cells& cells, const assay::SampleResult& s) {
  cells.Begin();
  for (std::size_t k = 0; k < s.Flags.size(); ++k) {
    if (k > 0) cells.Add(u" ");
    cells.Add(assay::SampleFlagName(s.Flags[k]));
  }
  cells.End();
}

// The wells of each name, the first entry of a name where it has several.
QHash<QString, const QStringList*> WellsIndex(const ResultsRun& run) {
  QHash<QString, const QStringList*> byName;
  byName.reserve(static_cast<qsizetype>(run.Wells.size()));
  for (const auto& [name, wells] : run.Wells) {
    if (!byName.contains(name)) byName.insert(name, &wells);
  }
  return byName;
}

template <typename Cells>
void Wells(Cells& cells, const QStringList* wells) {
  cells.Begin();
  for (qsizetype k = 0; wells && k < wells->size(); ++k) {
    if (k > 0) cells.Add(u" ");
    cells.Add((*wells)[k]);
  }
  cells.End();
}

template <typename Cells>
void QcCells(Cells& cells, const ResultsRun& run, const QString& name) {
  if (run.Qc) {
    for (const QcResult& qc : run.Qc->Qcs) {
      if (qc.Name != name) continue;
      Number(cells, qc.Nominal);
      Number(cells, qc.Recovery);
      Text(cells, qc.Passed ? u"pass" : u"fail");
      return;
    }
  }
  for (int k = 0; k < 3; ++k) Text(cells, {});
}

template <typename Cells, typename Write>
typename Cells::Cell KeptCell(Cells& cells, const Write& write) {
  cells.Keep();
  write();
  return cells.Kept();
}

// The cells that every row of a run repeats, made once for the run.
template <typename Cells>
struct RunCells {
  typename Cells::Cell Plate, Curve, QcRun, Weighting, Lloq, Uloq, Unit;
  QHash<QString, const QStringList*> Wells;
};

template <typename Cells>
RunCells<Cells> SharedCells(Cells& cells, const ResultsRun& run) {
  const assay::AssayResult& result = *run.Assay;
  return {KeptCell(cells, [&] { Text(cells, run.Plate); }),
          KeptCell(cells, [&] { Verdict(cells, result.Verdict.Accepted); }),
          KeptCell(cells,
                   [&] {
                     if (run.Qc) {
                       Verdict(cells, run.Qc->Accepted);
                     } else {
                       Text(cells, {});
                     }
                   }),
          KeptCell(cells, [&] { Text(cells, core::WeightingName(result.Weighting)); }),
          KeptCell(cells, [&] { Number(cells, result.Verdict.Lloq); }),
          KeptCell(cells, [&] { Number(cells, result.Verdict.Uloq); }),
          KeptCell(cells, [&] { Text(cells, run.Unit); }),
          WellsIndex(run)};
}

template <typename Cells>
void Row(Cells& cells,
         const ResultsRun& run,
         const RunCells<Cells>& shared,
         const assay::SampleResult& s) {
  cells.Put(shared.Plate);
  Text(cells, s.Name);
  Responses(cells, s);
  Number(cells, s.MeanResponse);
  Number(cells, s.Cv);
  Number(cells, s.Concentration);
  Number(cells, s.Dilution);
  Reported(cells, s.ReportedAs, s.Reported, s.ReportedLimit);
  Number(cells, s.Confidence ? s.Confidence->Low : std::nullopt);
  Number(cells, s.Confidence ? s.Confidence->High : std::nullopt);
  Flags(cells, s);
  Wells(cells, shared.Wells.value(s.Name, nullptr));
  QcCells(cells, run, s.Name);
  cells.Put(shared.Curve);
  cells.Put(shared.QcRun);
  cells.Put(shared.Weighting);
  cells.Put(shared.Lloq);
  cells.Put(shared.Uloq);
  cells.Put(shared.Unit);
  if (s.Series < 0) {
    Text(cells, {});
  } else {
    const assay::DilutionSeries& series = run.Assay->Series[static_cast<std::size_t>(s.Series)];
    Reported(cells, series.ReportedAs, series.Reported, series.ReportedLimit);
  }
  Text(cells, {});
  cells.EndRow();
}

// Every row of the run: one per sample, or the plate and its error with empty cells between.
template <typename Cells>
void Rows(Cells& cells, const ResultsRun& run) {
  if (run.Assay == nullptr) {
    Text(cells, run.Plate);
    for (qsizetype k = 2; k < ResultsHeader({}).size(); ++k) Text(cells, {});
    Text(cells, run.Error);
    cells.EndRow();
    return;
  }
  const RunCells<Cells> shared = SharedCells(cells, run);
  for (const assay::SampleResult& sample : run.Assay->Samples) Row(cells, run, shared, sample);
}

}  // namespace

QStringList ResultsHeader(const QString& unit) {
  return {QStringLiteral("plate"),        QStringLiteral("name"),
          QStringLiteral("responses"),    QStringLiteral("mean response"),
          QStringLiteral("cv %"),         Concentration("concentration", unit),
          QStringLiteral("dilution"),     Concentration("reported", unit),
          Concentration("ci low", unit),  Concentration("ci high", unit),
          QStringLiteral("flags"),        QStringLiteral("wells"),
          Concentration("nominal", unit), QStringLiteral("recovery %"),
          QStringLiteral("qc"),           QStringLiteral("curve"),
          QStringLiteral("qc run"),       QStringLiteral("weighting"),
          Concentration("lloq", unit),    Concentration("uloq", unit),
          QStringLiteral("unit"),         Concentration("series reported", unit),
          QStringLiteral("error")};
}

std::vector<QStringList> ResultsRows(const ResultsRun& run) {
  TextCells cells;
  Rows(cells, run);
  return cells.Rows();
}

QByteArray ResultsCsvRows(const ResultsRun& run) {
  std::string bytes;
  CsvCells cells(bytes);
  Rows(cells, run);
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString ResultsCsvLines(const std::vector<QStringList>& rows) {
  QString text;
  for (const QStringList& row : rows) {
    QStringList cells;
    for (const QString& cell : row) cells << CsvCell(cell);
    text += cells.join(u',') + QStringLiteral("\r\n");
  }
  return text;
}

QByteArray ResultsCsv(const ResultsRun& run) {
  return QByteArray("\xEF\xBB\xBF") + ResultsCsvLines({ResultsHeader(run.Unit)}).toUtf8() +
         ResultsCsvRows(run);
}

QString ResultsTsv(const ResultsRun& run) {
  std::vector<QStringList> lines{ResultsHeader(run.Unit)};
  for (QStringList& row : ResultsRows(run)) lines.push_back(std::move(row));
  QString text;
  for (QStringList& line : lines) {
    std::transform(line.begin(), line.end(), line.begin(), TabCell);
    text += line.join(u'\t') + QStringLiteral("\r\n");
  }
  return text;
}

}  // namespace plate
