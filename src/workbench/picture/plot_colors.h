// The colours of the results picture's lines beside those of the settings file.
#pragma once

#include <QColor>

namespace workbench {

inline const QColor kLimitColor(0x30, 0x30, 0x30);  // LLOQ and ULOQ
inline const QColor kGridColor(0xd8, 0xd8, 0xd8);
inline const QColor kMinorGridColor(0xee, 0xee, 0xee);

}  // namespace workbench
