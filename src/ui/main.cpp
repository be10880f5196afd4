#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "ui/app/program_start.h"
#include "ui/app/termination_signals.h"
#include "ui/main/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::PrepareApplication(app);
  ui::TMainForm mainForm;
  ui::GiveIconAfterFirstPaint(mainForm);
  ui::CloseOnTerminationSignals(&mainForm);
  mainForm.show();
  // The work of a run that ended without closing is offered once the window shows.
  mainForm.KeepRecoveryCopies(
      QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
          .filePath(QStringLiteral("recovery")));
  return QApplication::exec();
}
