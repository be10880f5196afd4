#include "plate/reader/block_choice.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "core/table/decimal_mark.h"
#include "core/table/number_text.h"
#include "plate/read/plate_fields.h"

namespace plate {

namespace {

constexpr int kMostExactDecimals = 15;

QString ExactText(double value) {
  if (value == 0 && std::signbit(value)) return QStringLiteral("-0");
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A number of the block as a grid text's cell that shows its decimal point, for the plate reader
// that takes the text: 8.249 alone could be a thousands group (core/table/decimal_mark.h), 8.2490
// cannot, and reads as the same double.
QString PointCellText(const QString& number) {
  return core::CellEvidence(number) == core::DecimalEvidence::Ambiguous ? number + u'0' : number;
}

// The digits after the decimal mark of a plain decimal text; -1 with an exponent.
int Decimals(const QString& text) {
  if (text.contains(u'e', Qt::CaseInsensitive)) return -1;
  const qsizetype mark = std::max(text.lastIndexOf(u'.'), text.lastIndexOf(u','));
  return mark < 0 ? 0 : static_cast<int>(text.size() - mark - 1);
}

double Difference(const ReaderCell& measured, const ReaderCell& reference) {
  const double difference = *measured.Value - *reference.Value;
  const int decimals = std::max(Decimals(measured.Text), Decimals(reference.Text));
  if (Decimals(measured.Text) < 0 || Decimals(reference.Text) < 0 ||
      decimals > kMostExactDecimals || !std::isfinite(difference))
    return difference;
  return core::ParseNumber(QString::number(difference, 'f', decimals)).value_or(difference);
}

QString Quoted(const QString& text) { return u'"' + text + u'"'; }

QString WavelengthText(const ReaderBlock& block) {
  return block.Wavelength ? QStringLiteral(" (%1 nm)").arg(*block.Wavelength) : QString();
}

}  // namespace

std::size_t DefaultBlock(const ReaderFile& file) {
  const auto measured = std::find_if(file.Blocks.begin(), file.Blocks.end(),
                                     [](const ReaderBlock& block) { return !block.Derived; });
  return measured == file.Blocks.end() ? 0
                                       : static_cast<std::size_t>(measured - file.Blocks.begin());
}

std::optional<std::size_t> FindBlock(const ReaderFile& file, const QString& which, QString& error) {
  const QString wanted = core::TrimBlanks(which);
  bool isNumber = false;
  const qsizetype number = wanted.toLongLong(&isNumber);
  const qsizetype count = static_cast<qsizetype>(file.Blocks.size());
  if (isNumber && number >= 1 && number <= count) return static_cast<std::size_t>(number - 1);
  QStringList titled, titles;
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < file.Blocks.size(); ++i) {
    titles << Quoted(file.Blocks[i].Title);
    if (file.Blocks[i].Title != wanted) continue;
    titled << QString::number(i + 1);
    if (!found) found = i;
  }
  if (titled.size() == 1) return found;
  if (titled.size() > 1) {
    error = QStringLiteral("%1 is the title of blocks %2: choose one by its number")
                .arg(Quoted(wanted), titled.join(QStringLiteral(", ")));
  } else if (isNumber) {
    error = QStringLiteral("no block %1: the file has %2").arg(wanted).arg(count);
  } else {
    error = QStringLiteral("no block is titled %1; the titles are %2")
                .arg(Quoted(wanted), titles.join(QStringLiteral(", ")));
  }
  return std::nullopt;
}

ChosenBlock ChooseBlock(const ReaderFile& file, const BlockChoice& choice) {
  ChosenBlock chosen;
  std::optional<std::size_t> measured = DefaultBlock(file);
  if (!choice.Block.isEmpty()) {
    measured = FindBlock(file, choice.Block, chosen.Error);
  } else if (std::count_if(file.Blocks.begin(), file.Blocks.end(),
                           [](const ReaderBlock& b) { return !b.Derived; }) > 1) {
    const ReaderBlock& block = file.Blocks[*measured];
    chosen.Notes << QStringLiteral("the file has several measured blocks: block %1 %2%3 is read")
                        .arg(*measured + 1)
                        .arg(Quoted(block.Title), WavelengthText(block));
  }
  if (!measured) return chosen;
  if (choice.Reference.isEmpty()) {
    chosen.Block = file.Blocks[*measured];
    return chosen;
  }
  const std::optional<std::size_t> reference = FindBlock(file, choice.Reference, chosen.Error);
  if (!reference) {
    chosen.Error = QStringLiteral("reference: ") + chosen.Error;
    return chosen;
  }
  if (*reference == *measured) {
    chosen.Error = QStringLiteral("the reference block is the measured block itself");
    return chosen;
  }
  const ReaderBlock& a = file.Blocks[*measured];
  const ReaderBlock& b = file.Blocks[*reference];
  if (a.Plate != b.Plate) {
    chosen.Notes << QStringLiteral(
                        "the reference block %1 is of plate %2, the measured block %3 "
                        "of plate %4")
                        .arg(*reference + 1)
                        .arg(Quoted(b.Plate.value_or(QString())))
                        .arg(*measured + 1)
                        .arg(Quoted(a.Plate.value_or(QString())));
  }
  chosen.Block = SubtractBlock(a, b);
  return chosen;
}

ReaderBlock SubtractBlock(const ReaderBlock& measured, const ReaderBlock& reference) {
  ReaderBlock result = measured;
  result.Title = measured.Title + QStringLiteral(" - ") + reference.Title;
  result.Derived = true;
  result.Rows = std::max(measured.Rows, reference.Rows);
  result.Columns = std::max(measured.Columns, reference.Columns);
  result.Cells.assign(static_cast<std::size_t>(result.Rows * result.Columns), {});
  const auto cellOf = [](const ReaderBlock& block, Well well) {
    return well.Row < block.Rows && well.Column < block.Columns ? block.At(well) : ReaderCell{};
  };
  for (int r = 0; r < result.Rows; ++r) {
    for (int c = 0; c < result.Columns; ++c) {
      const ReaderCell a = cellOf(measured, {r, c}), b = cellOf(reference, {r, c});
      ReaderCell& cell = result.Cells[result.WellIndexOf({r, c})];
      if (a.Text.isEmpty() || b.Text.isEmpty()) continue;
      if (!a.Value || !b.Value) {
        cell.Text = a.Value ? b.Text : a.Text;
        continue;
      }
      const double difference = Difference(a, b);
      cell.Text = ExactText(difference);
      // Beyond the largest double the difference is no number.
      if (std::isfinite(difference)) cell.Value = difference;
    }
  }
  return result;
}

PlateCells BlockCells(const ReaderBlock& block) {
  PlateCells cells;
  cells.Format = block.Format();
  cells.Texts.resize(static_cast<std::size_t>(cells.Format.WellCount()));
  cells.Places.resize(cells.Texts.size());
  for (int r = 0; r < block.Rows; ++r) {
    for (int c = 0; c < block.Columns; ++c) {
      const ReaderCell& cell = block.At({r, c});
      // A workbook's cell may hold a line break, which a grid's line cannot.
      cells.Texts[static_cast<std::size_t>(WellIndex(cells.Format, {r, c}))] =
          cell.Value ? ExactText(*cell.Value)
                     : QString(cell.Text).replace(u'\r', u' ').replace(u'\n', u' ');
    }
  }
  return cells;
}

QString BlockGridText(const ReaderBlock& block) {
  const PlateCells cells = BlockCells(block);
  QString text;
  for (int c = 0; c < cells.Format.Columns; ++c) text += u'\t' + QString::number(c + 1);
  text += u'\n';
  for (int r = 0; r < cells.Format.Rows; ++r) {
    text += RowLetter(r);
    for (int c = 0; c < cells.Format.Columns; ++c) {
      const bool number = r < block.Rows && c < block.Columns && block.At({r, c}).Value;
      const QString& cell = cells.Texts[static_cast<std::size_t>(WellIndex(cells.Format, {r, c}))];
      text += u'\t' + QuotedField(number ? PointCellText(cell) : cell);
    }
    text += u'\n';
  }
  return text;
}

}  // namespace plate
