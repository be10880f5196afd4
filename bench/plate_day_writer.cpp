// kalvora-plate-day FOLDER [COUNT]: a day of generated plates on disk, for the comparisons run
// by hand (bench/plates_vs_scipy.py): FOLDER/plates/plate00000.txt ... (COUNT plates, default
// 1000) and the layout and tables they go with (layout.txt, standards.txt, qcs.txt,
// dilutions.txt), the same plates the plate benchmarks and tests generate.
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>

#include "plate_generator.h"

namespace {

bool Write(const QDir& folder, const QString& name, const QString& text) {
  QFile file(folder.filePath(name));
  const QByteArray bytes = text.toUtf8();
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
      file.flush())
    return true;
  std::fprintf(stderr, "kalvora-plate-day: cannot write %s\n", qPrintable(file.fileName()));
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: kalvora-plate-day FOLDER [COUNT]\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  const int count = argc == 3 ? QString::fromLocal8Bit(argv[2]).toInt() : 1000;
  if (count < 1 || !folder.mkpath(QStringLiteral("plates"))) {
    std::fprintf(stderr, "kalvora-plate-day: cannot make %s/plates\n", argv[1]);
    return 1;
  }
  const bool tables = Write(folder, QStringLiteral("layout.txt"), bench::GeneratedLayoutText()) &&
                      Write(folder, QStringLiteral("standards.txt"),
                            bench::GeneratedStandardsText()) &&
                      Write(folder, QStringLiteral("qcs.txt"), bench::GeneratedQcText()) &&
                      Write(folder, QStringLiteral("dilutions.txt"), bench::GeneratedDilutionText());
  if (!tables) return 1;
  for (int n = 0; n < count; ++n) {
    const QString name = QStringLiteral("plates/plate%1.txt").arg(n, 5, 10, QChar(u'0'));
    if (!Write(folder, name, bench::GeneratedPlateText(n))) return 1;
  }
  return 0;
}
