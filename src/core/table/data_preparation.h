// Turns the data table into the points of a fit: every row up to the last filled one, except the
// excluded rows, read as an (X, Y) pair; the background subtracted from Y; the transforms applied.
#pragma once

#include <QString>

#include "core/app_state.h"
#include "core/message_boxes.h"
#include "core/table/data_table.h"

namespace core {

// Fills DataX, DataY (last index LastUsedRow, zero-filled; points at 1..PointCount in table
// order), PointCount and EnteredPoints (each point's row and values as read). On a rejection it
// shows one error box and returns false; the vectors then hold what was read up to the failing row.
// A background to subtract that is not a number is rejected before any row; then the first bad
// cell in table order is reported, the X cell of a row before its Y cell.
bool ReadDataTable(AppState& state, const DataTable& table, MessageBoxes& boxes);

// With "扣除本底" checked, the background text without surrounding blanks read as a number; 0
// when it is not a number or when the box is not checked.
double BackgroundValue(const CalcInputs& inputs);
// Whether the table may be read with this background: the box not checked, a number, or the
// edit's untouched prompt "请输入本底" (which is 0). A mistyped number would otherwise silently
// subtract nothing.
bool BackgroundReadable(const CalcInputs& inputs);

// The rejection texts.
QString TooFewPairsText();                           // fewer than two pairs
QString NumberFormatText(QChar column, int row);     // a cell that is not a number
QString TransformFailedText(QChar column, int row);  // a forward transform that failed
QString BackgroundFormatText();                      // a background that is not a number

}  // namespace core
