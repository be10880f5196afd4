// A request from the system to end the program (SIGTERM at logout or shutdown, SIGINT from
// Ctrl+C in the terminal that started it, SIGHUP when that terminal goes away) closes the main
// window as its close button does: a table that holds data asks first, and the settings are
// written. Without this, such a signal would end the program at once and lose the settings.
#pragma once

#include <QWidget>

namespace ui {

// From now on the three signals close `window` (once the event loop runs); the handlers stay
// installed for the life of the process.
void CloseOnTerminationSignals(QWidget* window);

}  // namespace ui
