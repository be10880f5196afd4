#include "ui/main/compact_combo_style.h"

#include <QApplication>
#include <QPointer>

namespace ui {

QRect CompactComboStyle::subControlRect(ComplexControl control,
                                        const QStyleOptionComplex* option,
                                        SubControl subControl,
                                        const QWidget* widget) const {
  const bool comboPart = control == CC_ComboBox &&
                         (subControl == SC_ComboBoxEditField || subControl == SC_ComboBoxArrow);
  if (!comboPart) return QProxyStyle::subControlRect(control, option, subControl, widget);
  const QRect inner = option->rect.adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);
  const QRect part =
      subControl == SC_ComboBoxArrow
          ? QRect(inner.right() - kArrowWidth + 1, inner.top(), kArrowWidth, inner.height())
          : inner.adjusted(0, 0, -kArrowWidth, 0);
  return visualRect(option->direction, option->rect, part);
}

void UseCompactComboStyle(QComboBox* combo) {
  static QPointer<CompactComboStyle> style;
  if (style.isNull()) {
    style = new CompactComboStyle;
    style->setParent(QApplication::instance());
  }
  combo->setStyle(style);
}

}  // namespace ui
