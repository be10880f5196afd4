// Windows that fit the screen they open on: a window put at the place it had on a screen of this
// size (workbench::WindowPlace: its size and its splitters' positions), or at the size it asks
// for held within the screen, and the place it has now for the settings file. Splitters with
// handles that can be seen and grabbed.
#pragma once

#include <QSplitter>
#include <QWidget>
#include <optional>
#include <vector>

#include "workbench/window_place.h"

namespace ui {

// The size of the screen the window is on (or will open on): the key of its places.
QSize ScreenSizeOf(const QWidget& window);

// The window at `wanted` or the remembered size (workbench::OpeningSize on its screen) and, when
// the place names as many splitters with as many panes, the splitters at their positions.
void PutAtPlace(QWidget& window,
                QSize wanted,
                const std::vector<QSplitter*>& splitters,
                const std::optional<workbench::WindowPlace>& place);

workbench::WindowPlace PlaceOf(const QWidget& window, const std::vector<QSplitter*>& splitters);

// Whether the user changed a window's place since it opened: resized it, or moved one of its
// splitters. A place left as it opened is not worth a line in the settings file.
class PlaceWatch {
 public:
  // The window as it opens now, watching the splitters' handles from now on.
  void Opened(const QWidget& window, const std::vector<QSplitter*>& splitters);
  bool Changed(const QWidget& window) const;

 private:
  QSize m_opened;
  bool m_moved = false;
};

// A handle a few pixels wide, shaded, darker under the mouse.
void ShowHandles(QSplitter& splitter);

}  // namespace ui
