// kalvora-bare-window: the floor of a window start, a bare QMainWindow of the main window's size
// and title on Qt Widgets alone, shown the same way and ending at its first expose
// (first_expose.h).
#include <QApplication>
#include <QMainWindow>

#include "first_expose.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Kalvora Calc 回归/拟合计算程序"));
  window.setFixedSize(627, 425);
  bench::QuitAtFirstExpose(&window);
  window.show();
  return QApplication::exec();
}
