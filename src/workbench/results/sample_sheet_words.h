// The samples table's words: its column captions and the name of a typed cell's undo step.
#pragma once

#include <QString>

namespace workbench {

// "样品", "反应值", "稀释倍数" for SampleSheet's columns; empty for any other.
QString SampleColumnCaption(int column);

// "输入 第3行 反应值" for the cell at 0-based row 2, column kResponse.
QString TypedSampleCellAction(int row, int column);

}  // namespace workbench
