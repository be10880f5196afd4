// kalvora-window-start: the program's start as src/ui/main.cpp makes it, ending at the main
// window's first expose (first_expose.h).
#include <QApplication>

#include "first_expose.h"
#include "ui/app/program_start.h"
#include "ui/app/termination_signals.h"
#include "ui/main/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ui::PrepareApplication(app);
  ui::TMainForm mainForm;
  ui::GiveIconAfterFirstPaint(mainForm);
  ui::CloseOnTerminationSignals(&mainForm);
  bench::QuitAtFirstExpose(&mainForm);
  mainForm.show();
  return QApplication::exec();
}
