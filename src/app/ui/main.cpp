#include <QApplication>

#include "app/ui/main_form.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvora Calc"));
  ui::TMainForm mainForm;
  mainForm.show();
  return QApplication::exec();
}
