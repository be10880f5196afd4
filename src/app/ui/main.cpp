#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kalvora Calc"));
  QWidget window;
  window.setWindowTitle(QStringLiteral("Kalvora Calc 回归/拟合计算程序 - v 0.2"));
  window.setFixedSize(627, 425);
  window.show();
  return QApplication::exec();
}
