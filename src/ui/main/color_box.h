// A drop-down list of colours: the standard colours by name and a first item "自定义..." that
// holds a colour of the user's own choosing (asked for when the item is picked).
#pragma once

#include <QColor>
#include <QComboBox>
#include <functional>
#include <optional>

#include "core/settings/preferences.h"

namespace ui {

class TColorBox : public QComboBox {
  Q_OBJECT

 public:
  // Asks for a custom colour starting from initial; nothing when the user cancels.
  using CustomColorChooser =
      std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;

  static constexpr int kCustomIndex = 0;

  explicit TColorBox(QWidget* parent = nullptr);

  // The colour exactly as set when the user picked nothing else, whatever its high byte.
  core::TColor Selected() const;
  // A colour that is not one of the named ones becomes the custom item's colour.
  void SetSelected(core::TColor color);

  // Replaces QColorDialog for every colour box (nullptr restores it); tests answer without a
  // window.
  static void SetCustomColorChooser(CustomColorChooser chooser);

 private:
  void ItemActivated(int index);
  void SetCustomColor(core::TColor color);

  int m_lastIndex = kCustomIndex;
};

}  // namespace ui
