#include "ui/app/program_icon.h"

#include <QDir>

namespace ui {

QIcon ProgramIcon() {
  QIcon icon;
  const QDir icons(QStringLiteral(":/icons"));
  for (const QString& file : icons.entryList({QStringLiteral("*.png")}, QDir::Files)) {
    icon.addFile(icons.filePath(file));
  }
  return icon;
}

}  // namespace ui
