// Every command of a window reachable from the keyboard, and its keys where the user looks for
// them: a button's tooltip ends in its keys ("导入板数据 (Ctrl+I, Alt+I)"), the further keys
// given, which click it anywhere in its window, then the mnemonic of its caption.
#pragma once

#include <QAbstractButton>
#include <QKeySequence>
#include <QList>

namespace ui {

void GiveKeys(QAbstractButton& button, const QList<QKeySequence>& keys = {});

}  // namespace ui
