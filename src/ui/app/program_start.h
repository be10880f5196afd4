// What the program sets up around its main window: the application's names, the desktop entry
// it belongs to and Qt's own texts in Chinese before the window shows; its icon once the window
// has been painted, since the first paint does not need it and its seven pictures take a
// millisecond to decode.
#pragma once

#include <QApplication>
#include <QWidget>

namespace ui {

void PrepareApplication(QApplication& app);

// Gives the application (and so every window) the program's icon after the first paint of
// `window`, which must not be shown yet.
void GiveIconAfterFirstPaint(QWidget& window);

}  // namespace ui
