/*
 * Sets up the application's identity, icon and translations, then shows the main form and runs the
 * event loop, whose result is the exit code.
 */
#include <QApplication>

#include "app/core/program_version.h"
#include "app/ui/main_form.h"
#include "app/ui/program_icon.h"
#include "app/ui/qt_translations.h"
#include "app/ui/termination_signals.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvora Calc"));
  QApplication::setApplicationVersion(core::ProgramVersion());
  // The desktop entry (data/org.kalvora.KalvoraCalc.desktop) that the window belongs to.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kalvora.KalvoraCalc"));
  QApplication::setWindowIcon(ui::ProgramIcon());
  ui::InstallQtTranslations(app);
  // Declared after app, so it is destroyed before it, as widgets must be.
  ui::TMainForm mainForm;
  ui::CloseOnTerminationSignals(&mainForm);
  mainForm.show();
  return QApplication::exec();
}
