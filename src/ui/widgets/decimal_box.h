// The box that says which decimal mark a text's numbers take where they do not prove one
// (core::DecimalChoice), worded alike wherever numbers are pasted or read: the plate dialog and
// the results window's samples table.
#pragma once

#include <QComboBox>
#include <QString>

#include "core/table/decimal_mark.h"

namespace ui {

// 按数值判断 (the default), 逗号 (0,5), 句点 (0.5); `tip` says whose numbers it reads.
QComboBox* NewDecimalBox(const char* name, const QString& tip);
core::DecimalChoice DecimalChoiceOf(const QComboBox& box);

}  // namespace ui
