#include <QApplication>

#include "ui/app/program_start.h"
#include "ui/app/termination_signals.h"
#include "ui/main/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::PrepareApplication(app);
  ui::TMainForm mainForm;
  ui::CloseOnTerminationSignals(&mainForm);
  mainForm.show();
  return QApplication::exec();
}
