#include "workbench/plate/reader_import.h"

#include <QLocale>
#include <cmath>

#include "plate/reader/block_choice.h"

namespace workbench {

namespace {

const QString kNotSaid = QStringLiteral("—");

QString WavelengthWords(const plate::ReaderBlock& block) {
  return block.Wavelength ? QStringLiteral("%1 nm").arg(*block.Wavelength) : kNotSaid;
}

QString ExactText(double value) {
  return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString BlockWords(const plate::ReaderFile& file, std::size_t index) {
  const plate::ReaderBlock& block = file.Blocks[index];
  QString words = QStringLiteral("块 %1 “%2”").arg(index + 1).arg(block.Title);
  if (block.Wavelength) words += QStringLiteral(" (%1 nm)").arg(*block.Wavelength);
  return words;
}

void Fill(PlateTableSheet& sheet, const QString& name, double value) {
  const int row = sheet.RowOf(name);
  if (row >= 0) sheet.SetCell(row, PlateTableSheet::kValue, ExactText(value));
}

}  // namespace

std::vector<ReaderBlockRow> ReaderBlockRows(const plate::ReaderFile& file) {
  std::vector<ReaderBlockRow> rows;
  for (std::size_t i = 0; i < file.Blocks.size(); ++i) {
    const plate::ReaderBlock& block = file.Blocks[i];
    rows.push_back({QString::number(i + 1), block.Title, block.Plate.value_or(kNotSaid),
                    WavelengthWords(block),
                    QStringLiteral("%1 孔 (%2 × %3)")
                        .arg(block.FilledWells())
                        .arg(block.Rows)
                        .arg(block.Columns),
                    block.Derived ? QStringLiteral("计算值") : QStringLiteral("读数")});
  }
  return rows;
}

QString ReaderBlockChoiceText(const plate::ReaderFile& file, std::size_t index) {
  const plate::ReaderBlock& block = file.Blocks[index];
  QString text = QStringLiteral("%1  %2").arg(index + 1).arg(block.Title);
  if (block.Wavelength) text += QStringLiteral(" (%1 nm)").arg(*block.Wavelength);
  return text;
}

plate::PlateCells ReaderResponses(const plate::ReaderFile& file, const ReaderChoice& choice) {
  const plate::ReaderBlock& measured = file.Blocks.at(choice.Measurement);
  if (!choice.Reference) return plate::BlockCells(measured);
  return plate::BlockCells(plate::SubtractBlock(measured, file.Blocks.at(*choice.Reference)));
}

QString ReaderChoiceWords(const plate::ReaderFile& file, const ReaderChoice& choice) {
  QString words = BlockWords(file, choice.Measurement);
  if (choice.Reference) words += QStringLiteral(" 减去") + BlockWords(file, *choice.Reference);
  return words;
}

void FillReaderTables(const plate::ReaderLayout& layout,
                      PlateTableSheet& standards,
                      PlateTableSheet& dilutions) {
  for (const auto& [level, concentration] : layout.Standards)
    Fill(standards, QStringLiteral("S%1").arg(level), concentration);
  for (const auto& [sample, factor] : layout.Dilutions) Fill(dilutions, sample, factor);
}

}  // namespace workbench
