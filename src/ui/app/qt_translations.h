// Qt's own texts (the standard buttons of the message boxes, the context menus of edit boxes
// and of the report, the colour dialog) in Simplified Chinese like the rest of the program, from
// Qt's translation catalogue qtbase_zh_CN (Debian: qt6-translations-l10n).
#pragma once

#include <QCoreApplication>
#include <QTranslator>

namespace ui {

// Loads the catalogue from Qt's translations folder and installs it in the application, which
// owns it; nullptr when the catalogue is not there (Qt then speaks English).
QTranslator* InstallQtTranslations(QCoreApplication& app);

}  // namespace ui
