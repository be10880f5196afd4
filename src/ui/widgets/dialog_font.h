// The font of the dialogs: their layouts are in pixels, sized for a 12-pixel font whose Chinese
// characters are 12 pixels wide.
#pragma once

#include <QFont>

namespace ui {

QFont DialogFont();

}  // namespace ui
