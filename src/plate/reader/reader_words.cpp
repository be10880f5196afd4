#include "plate/reader/reader_words.h"

#include <algorithm>
#include <array>

#include "plate/reader/xlsx_workbook.h"
#include "plate/reader/zip_library.h"

namespace plate {

namespace {

QString TextKind(const ReaderFile& file) {
  if (file.Separator == u',') return QStringLiteral("comma-separated text");
  if (file.Separator == u';') return QStringLiteral("semicolon-separated text");
  return QStringLiteral("tab-separated text");
}

QString TextKindWords(const ReaderFile& file) {
  if (file.Separator == u',') return QStringLiteral("逗号分隔的文本");
  if (file.Separator == u';') return QStringLiteral("分号分隔的文本");
  return QStringLiteral("制表符分隔的文本");
}

QString SummaryWords(const ReaderFile& file) {
  if (file.Kind == ReaderFileKind::Xlsx) {
    return QStringLiteral("xlsx 工作簿, %1 个工作表, %2 个非空单元格")
        .arg(file.Sheets.size())
        .arg(file.FilledCells);
  }
  return QStringLiteral("%1 (%2), %3 行, %4 个非空单元格")
      .arg(TextKindWords(file), core::EncodingName(file.Encoding))
      .arg(file.Lines)
      .arg(file.FilledCells);
}

QString LayoutLine(const ReaderLayout& layout) {
  const auto labelled = std::count_if(layout.Layout.Labels.begin(), layout.Layout.Labels.end(),
                                      [](const QString& label) { return !label.isEmpty(); });
  return QStringLiteral(
             "layout: %1 wells labelled, %2 standard levels with concentrations, %3 "
             "dilutions\n")
      .arg(labelled)
      .arg(layout.Standards.size())
      .arg(layout.Dilutions.size());
}

}  // namespace

QString ReaderFileSummary(const ReaderFile& file) {
  if (file.Kind == ReaderFileKind::Xlsx) {
    return QStringLiteral("xlsx workbook, %1 %2 (%3), %4 filled cells")
        .arg(file.Sheets.size())
        .arg(file.Sheets.size() == 1 ? QStringLiteral("sheet") : QStringLiteral("sheets"))
        .arg(file.Sheets.join(QStringLiteral(", ")))
        .arg(file.FilledCells);
  }
  return QStringLiteral("%1 (%2), %3 lines, %4 filled cells")
      .arg(TextKind(file), core::EncodingName(file.Encoding))
      .arg(file.Lines)
      .arg(file.FilledCells);
}

QString WavelengthText(const ReaderBlock& block) {
  return block.Wavelength ? QStringLiteral("%1 nm").arg(*block.Wavelength) : QStringLiteral("-");
}

QString WellsText(const ReaderBlock& block) {
  return QStringLiteral("%1 of %2 × %3")
      .arg(block.FilledWells())
      .arg(block.Rows)
      .arg(block.Columns);
}

QString PlaceText(const ReaderBlock& block) {
  if (block.Sheet.isEmpty()) return QStringLiteral("line %1").arg(block.Line);
  return QStringLiteral("%1, row %2").arg(block.Sheet).arg(block.Line);
}

QString ReaderFileListing(const ReaderFile& file) {
  std::vector<std::array<QString, 6>> rows = {
      {QStringLiteral("#"), QStringLiteral("title"), QStringLiteral("plate"),
       QStringLiteral("wavelength"), QStringLiteral("wells"), QStringLiteral("where")}};
  for (std::size_t i = 0; i < file.Blocks.size(); ++i) {
    const ReaderBlock& block = file.Blocks[i];
    rows.push_back(
        {QString::number(i + 1), block.Title, block.Plate.value_or(QStringLiteral("-")),
         WavelengthText(block), WellsText(block),
         PlaceText(block) + (block.Derived ? QStringLiteral("  (computed)") : QString())});
  }
  std::array<qsizetype, 6> widths{};
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  QString text = ReaderFileSummary(file) + u'\n';
  for (const auto& row : rows) {
    QString line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += c + 1 < row.size() ? row[c].leftJustified(widths[c] + 2) : row[c];
    }
    text += line + u'\n';
  }
  if (file.Layout) text += LayoutLine(*file.Layout);
  return text;
}

QString ReaderProblemText(const ReaderFile& file, const core::FileRead& read) {
  switch (file.Problem) {
    case ReaderProblem::None:
      return {};
    case ReaderProblem::Unreadable:
      return core::FileProblemText(read);
    case ReaderProblem::Binary:
      return QStringLiteral("not a text file nor an xlsx workbook");
    case ReaderProblem::OldWorkbook:
      return QStringLiteral(
          "an .xls workbook (Excel 97-2003) is not read: save it as .xlsx or "
          "as text");
    case ReaderProblem::NotAWorkbook:
      return QStringLiteral("a zip archive without an xlsx workbook in it");
    case ReaderProblem::NoZipLibrary:
      return QStringLiteral("an xlsx workbook, which cannot be read: libzip cannot be loaded (%1)")
          .arg(ZipLibraryProblem());
    case ReaderProblem::BrokenPart:
      return QStringLiteral("the workbook's part %1 cannot be read").arg(file.Part);
    case ReaderProblem::PartTooLarge:
      return QStringLiteral("the workbook's part %1 inflates beyond %2 MiB")
          .arg(file.Part)
          .arg(kMaxXlsxPartBytes / (1024 * 1024));
    case ReaderProblem::TooManyCells:
      return QStringLiteral("more than %1 cells").arg(kMaxReaderCells);
    case ReaderProblem::NoGrid:
      break;
  }
  QString text = QStringLiteral(
                     "no plate grid in this file (%1): a grid is rows A, B, ... "
                     "under column numbers 1, 2, ...")
                     .arg(ReaderFileSummary(file));
  if (!file.TextGrids.isEmpty()) {
    text += QStringLiteral("; grids without numbers: ") + file.TextGrids.join(QStringLiteral(", "));
  }
  return text;
}

QString ReaderProblemWords(const ReaderFile& file, const core::FileRead& read) {
  switch (file.Problem) {
    case ReaderProblem::None:
      return {};
    case ReaderProblem::Unreadable:
      if (read.Problem == core::FileProblem::NotRegular) return QStringLiteral("不是普通文件");
      if (read.Problem == core::FileProblem::TooLarge)
        return QStringLiteral("文件大于 %1 MiB").arg(read.Limit / (1024 * 1024));
      return QStringLiteral("无法读取文件: ") + read.Reason;
    case ReaderProblem::Binary:
      return QStringLiteral("既不是文本文件, 也不是 xlsx 工作簿");
    case ReaderProblem::OldWorkbook:
      return QStringLiteral("不能读取 .xls 工作簿 (Excel 97-2003): 请另存为 .xlsx 或文本");
    case ReaderProblem::NotAWorkbook:
      return QStringLiteral("是 zip 压缩文件, 但其中没有 xlsx 工作簿");
    case ReaderProblem::NoZipLibrary:
      return QStringLiteral("无法读取 xlsx 工作簿: 无法加载 libzip (%1)").arg(ZipLibraryProblem());
    case ReaderProblem::BrokenPart:
      return QStringLiteral("工作簿的部件 %1 无法读取").arg(file.Part);
    case ReaderProblem::PartTooLarge:
      return QStringLiteral("工作簿的部件 %1 解压后大于 %2 MiB")
          .arg(file.Part)
          .arg(kMaxXlsxPartBytes / (1024 * 1024));
    case ReaderProblem::TooManyCells:
      return QStringLiteral("单元格多于 %1 个").arg(kMaxReaderCells);
    case ReaderProblem::NoGrid:
      break;
  }
  QString words = QStringLiteral("文件中没有板数据网格 (%1): 网格应为 A、B、... 行与 1、2、... 列")
                      .arg(SummaryWords(file));
  if (!file.TextGrids.isEmpty())
    words += QStringLiteral("; 没有数字的网格: ") + file.TextGrids.join(QStringLiteral(", "));
  return words;
}

}  // namespace plate
