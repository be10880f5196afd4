#include "ui/app/program_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace ui {

QIcon ProgramIcon() {
  QIcon icon;
  const QDir icons(QStringLiteral(":/icons"));
  for (const QString& file : icons.entryList({QStringLiteral("*.png")}, QDir::Files)) {
    // Read as the PNGs they are, by Qt's own reader: a reader that may look for the format
    // (as QIcon::addFile's does) first loads every image-format plugin to ask each, six
    // libraries with Qt SVG's and libjpeg's at the program's start.
    QImageReader reader(icons.filePath(file), "png");
    reader.setAutoDetectImageFormat(false);
    icon.addPixmap(QPixmap::fromImage(reader.read()));
  }
  return icon;
}

}  // namespace ui
