// What the program sets up around its main window before showing it: the application's names,
// the desktop entry it belongs to, its icon and Qt's own texts in Chinese.
#pragma once

#include <QApplication>

namespace ui {

void PrepareApplication(QApplication& app);

}  // namespace ui
