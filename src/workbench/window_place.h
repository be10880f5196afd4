// Where a window of the results (the results window, the plate dialog) stood on a screen: its
// size and the positions of its splitters, one place per screen size, kept in the settings file's
// [Assay] section as
//   ResultsWindow.1366x768=1300,690;250,420;700,560
// (width,height, then each splitter's pane sizes in the window's own order of its splitters).
// A window opens on a screen at the place it had there, held within the screen; on a screen it
// never stood on, at the size it asks for, held within the screen.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

namespace workbench {

struct WindowPlace {
  QSize Size;
  std::vector<std::vector<int>> Splitters;

  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// The key of a window's place on a screen of this size: "ResultsWindow.1366x768".
QString PlaceKey(const QString& window, QSize screen);
// Whether a key of the [Assay] section names a window's place.
bool IsPlaceKey(const QString& key);

QByteArray PlaceText(const WindowPlace& place);
// Nothing for a text that is not a place (a size or pane out of bounds, a stray character).
std::optional<WindowPlace> ReadPlace(const QByteArray& text);

// The shares of the screen's usable part a window takes at most: room for its frame, and in
// height for its title bar and a panel the desktop does not report.
inline constexpr double kScreenWidthShare = 0.98;
inline constexpr double kScreenHeightShare = 0.9;

// The size a window opens at, on a screen whose usable part is `available`: the remembered one,
// else the one it wants, either held within those shares of the screen and never below its
// minimum (a minimum larger than the screen is the window's fault, not the screen's).
QSize OpeningSize(QSize wanted,
                  QSize minimum,
                  QSize available,
                  const std::optional<WindowPlace>& remembered);

}  // namespace workbench
