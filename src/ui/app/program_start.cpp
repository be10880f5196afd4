#include "ui/app/program_start.h"

#include "core/settings/program_version.h"
#include "ui/app/program_icon.h"
#include "ui/app/qt_translations.h"

namespace ui {

void PrepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Kalvora Calc"));
  QApplication::setApplicationVersion(core::ProgramVersion());
  // The desktop entry (data/org.kalvora.KalvoraCalc.desktop) that the window belongs to.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kalvora.KalvoraCalc"));
  QApplication::setWindowIcon(ProgramIcon());
  InstallQtTranslations(app);
}

}  // namespace ui
