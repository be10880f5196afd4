#include "ui/widgets/dialog_font.h"

#include <QStringList>

namespace ui {

QFont DialogFont() {
  QFont font;
  // Missing families fall back to the system's font, which still finds a CJK face.
  font.setFamilies(QStringList{QStringLiteral("WenQuanYi Zen Hei"),
                               QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
  font.setPixelSize(12);
  return font;
}

}  // namespace ui
