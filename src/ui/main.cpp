#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/settings/program_version.h"
#include "ui/app/program_icon.h"
#include "ui/app/qt_translations.h"
#include "ui/app/termination_signals.h"
#include "ui/main/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvora Calc"));
  QApplication::setApplicationVersion(core::ProgramVersion());
  // The desktop entry (data/org.kalvora.KalvoraCalc.desktop) that the window belongs to.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kalvora.KalvoraCalc"));
  QApplication::setWindowIcon(ui::ProgramIcon());
  ui::InstallQtTranslations(app);
  ui::TMainForm mainForm;
  ui::CloseOnTerminationSignals(&mainForm);
  mainForm.show();
  // The work of a run that ended without closing is offered once the window shows.
  mainForm.KeepRecoveryCopies(
      QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
          .filePath(QStringLiteral("recovery")));
  return QApplication::exec();
}
