#include "ui/app/program_start.h"

#include <QEvent>
#include <QTimer>

#include "core/settings/program_version.h"
#include "ui/app/program_icon.h"
#include "ui/app/qt_translations.h"

namespace ui {

namespace {

// Waits for the window's first paint event; the icon follows once that paint is done.
class IconAfterFirstPaint : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        QApplication::setWindowIcon(ProgramIcon());
        deleteLater();
      });
    }
    return false;
  }
};

}  // namespace

void PrepareApplication(QApplication& app) {
  QApplication::setApplicationName(QStringLiteral("Kalvora Calc"));
  QApplication::setApplicationVersion(core::ProgramVersion());
  // The desktop entry (data/org.kalvora.KalvoraCalc.desktop) that the window belongs to.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kalvora.KalvoraCalc"));
  InstallQtTranslations(app);
}

void GiveIconAfterFirstPaint(QWidget& window) {
  window.installEventFilter(new IconAfterFirstPaint(&window));
}

}  // namespace ui
