// The end of a window start (window_start_bench.cpp): the window's first expose, once it has
// been painted. The process then writes its CPU time so far, in milliseconds, to the file
// descriptor that KC_FIRST_EXPOSE_FD names, and quits as it would after its last window closed.
#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace bench {

class FirstExpose : public QObject {
 public:
  using QObject::QObject;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      watched->removeEventFilter(this);
      // The widgets paint in the expose's own handling, after this filter.
      QTimer::singleShot(0, [] {
        Report();
        QCoreApplication::quit();
      });
    }
    return false;
  }

 private:
  static void Report() {
    const char* fd = std::getenv("KC_FIRST_EXPOSE_FD");
    if (fd == nullptr) return;
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%.3f\n", cpu.tv_sec * 1e3 + cpu.tv_nsec / 1e6);
    [[maybe_unused]] const ssize_t written = write(std::atoi(fd), text, length);
  }
};

// Call before window->show().
inline void QuitAtFirstExpose(QWidget* window) {
  window->winId();  // the native window, whose expose is watched
  window->windowHandle()->installEventFilter(new FirstExpose(window));
}

}  // namespace bench
