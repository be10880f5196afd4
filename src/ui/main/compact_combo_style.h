// The drop-down lists of the window and the dialogs keep the narrow widths of their layout (81
// pixels for the transforms, 97 for a colour box). The platform's style spends 20 and more of
// them on the arrow and the frame, which cuts captions such as "对数(10为底)" and "自定义...";
// this style draws the same control with a slim arrow strip and leaves the rest to the text.
#pragma once

#include <QComboBox>
#include <QProxyStyle>

namespace ui {

class CompactComboStyle : public QProxyStyle {
 public:
  static constexpr int kFrameWidth = 2;
  static constexpr int kArrowWidth = 10;

  QRect subControlRect(ComplexControl control,
                       const QStyleOptionComplex* option,
                       SubControl subControl,
                       const QWidget* widget) const override;
};

// Gives the combo box the compact style (one instance, owned by the application).
void UseCompactComboStyle(QComboBox* combo);

}  // namespace ui
