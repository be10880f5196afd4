// The floor of the command line's start: a program on Qt Core alone, built with the project's
// flags, that makes the same application object and writes one line (process_start_bench.cpp).
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream(stdout) << "hello" << Qt::endl;
  return 0;
}
