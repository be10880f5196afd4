#include <QApplication>

#include "app/ui/main_form.h"
#include "app/ui/qt_translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvora Calc"));
  ui::InstallQtTranslations(app);
  ui::TMainForm mainForm;
  mainForm.show();
  return QApplication::exec();
}
