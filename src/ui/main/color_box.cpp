#include "ui/main/color_box.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>
#include <utility>

#include "core/plot/tcolor.h"
#include "ui/main/compact_combo_style.h"

namespace ui {
namespace {

struct NamedColor {
  const char* name;
  int red, green, blue;
};

// The sixteen standard colours and four softer ones.
constexpr NamedColor kNamedColors[] = {
    {"黑色", 0, 0, 0},         {"栗色", 128, 0, 0},       {"绿色", 0, 128, 0},
    {"橄榄色", 128, 128, 0},   {"海军蓝", 0, 0, 128},     {"紫色", 128, 0, 128},
    {"蓝绿色", 0, 128, 128},   {"灰色", 128, 128, 128},   {"银色", 192, 192, 192},
    {"红色", 255, 0, 0},       {"亮绿色", 0, 255, 0},     {"黄色", 255, 255, 0},
    {"蓝色", 0, 0, 255},       {"紫红色", 255, 0, 255},   {"青色", 0, 255, 255},
    {"白色", 255, 255, 255},   {"淡绿色", 192, 220, 192}, {"天蓝色", 166, 202, 240},
    {"乳白色", 255, 251, 240}, {"中灰色", 160, 160, 164},
};

QIcon Swatch(const QColor& color) {
  QPixmap pixmap(16, 12);
  pixmap.fill(color);
  QPainter painter(&pixmap);
  painter.setPen(Qt::black);
  painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
  return QIcon(pixmap);
}

TColorBox::CustomColorChooser& Chooser() {
  static TColorBox::CustomColorChooser chooser;
  return chooser;
}

std::optional<QColor> AskCustomColor(QWidget* parent, const QColor& initial) {
  if (Chooser()) return Chooser()(parent, initial);
  const QColor color = QColorDialog::getColor(initial, parent);
  if (!color.isValid()) return std::nullopt;
  return color;
}

}  // namespace

TColorBox::TColorBox(QWidget* parent) : QComboBox(parent) {
  UseCompactComboStyle(this);
  setIconSize(QSize(16, 12));
  addItem(QStringLiteral("自定义..."));
  for (const NamedColor& named : kNamedColors) {
    const QColor color(named.red, named.green, named.blue);
    addItem(Swatch(color), QString::fromUtf8(named.name), core::ToTColor(color));
  }
  SetCustomColor(0);
  connect(this, &QComboBox::activated, this, &TColorBox::ItemActivated);
}

core::TColor TColorBox::Selected() const { return currentData().toUInt(); }

void TColorBox::SetSelected(core::TColor color) {
  int index = kCustomIndex + 1;
  while (index < count() && itemData(index).toUInt() != color) ++index;
  if (index == count()) {
    SetCustomColor(color);
    index = kCustomIndex;
  }
  setCurrentIndex(index);
  m_lastIndex = index;
}

void TColorBox::SetCustomColorChooser(CustomColorChooser chooser) {
  Chooser() = std::move(chooser);
}

void TColorBox::SetCustomColor(core::TColor color) {
  setItemData(kCustomIndex, color);
  setItemIcon(kCustomIndex, Swatch(core::ToQColor(color)));
}

void TColorBox::ItemActivated(int index) {
  if (index == kCustomIndex) {
    const std::optional<QColor> chosen =
        AskCustomColor(this, core::ToQColor(itemData(m_lastIndex).toUInt()));
    if (!chosen) {
      setCurrentIndex(m_lastIndex);
      return;
    }
    SetCustomColor(core::ToTColor(*chosen));
  }
  m_lastIndex = index;
}

}  // namespace ui
