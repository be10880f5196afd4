#include "workbench/results/sample_sheet_words.h"

#include "workbench/results/sample_sheet.h"

namespace workbench {

QString SampleColumnCaption(int column) {
  switch (column) {
    case SampleSheet::kName:
      return QStringLiteral("样品");
    case SampleSheet::kResponse:
      return QStringLiteral("反应值");
    case SampleSheet::kDilution:
      return QStringLiteral("稀释倍数");
    default:
      return {};
  }
}

QString TypedSampleCellAction(int row, int column) {
  return QStringLiteral("输入 第%1行 %2").arg(row + 1).arg(SampleColumnCaption(column));
}

}  // namespace workbench
