// The in-place editor of a table view's current cell, committed from outside the view: a command
// (a button, a paste, OK) sees the text still being typed, as a Return would have left it.
#pragma once

#include <QAbstractItemView>

namespace ui {

void CommitOpenEditor(QAbstractItemView& view);

}  // namespace ui
