#include "ui/widgets/window_fit.h"

#include <QGuiApplication>
#include <QScreen>

namespace ui {

namespace {

constexpr int kHandleWidth = 7;

const QScreen* ScreenOf(const QWidget& window) {
  const QScreen* screen = window.screen();
  return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

bool Fits(const std::vector<QSplitter*>& splitters, const workbench::WindowPlace& place) {
  if (place.Splitters.size() != splitters.size()) return false;
  for (std::size_t i = 0; i < splitters.size(); ++i) {
    if (static_cast<int>(place.Splitters[i].size()) != splitters[i]->count()) return false;
  }
  return true;
}

}  // namespace

QSize ScreenSizeOf(const QWidget& window) {
  const QScreen* screen = ScreenOf(window);
  return screen != nullptr ? screen->size() : QSize();
}

void PutAtPlace(QWidget& window,
                QSize wanted,
                const std::vector<QSplitter*>& splitters,
                const std::optional<workbench::WindowPlace>& place) {
  const QScreen* screen = ScreenOf(window);
  const QSize available = screen != nullptr ? screen->availableGeometry().size() : wanted;
  window.resize(workbench::OpeningSize(wanted, window.minimumSizeHint(), available, place));
  if (!place || !Fits(splitters, *place)) return;
  for (std::size_t i = 0; i < splitters.size(); ++i) {
    splitters[i]->setSizes(QList<int>(place->Splitters[i].begin(), place->Splitters[i].end()));
  }
}

workbench::WindowPlace PlaceOf(const QWidget& window, const std::vector<QSplitter*>& splitters) {
  workbench::WindowPlace place{window.size(), {}};
  for (const QSplitter* splitter : splitters) {
    const QList<int> sizes = splitter->sizes();
    place.Splitters.emplace_back(sizes.begin(), sizes.end());
  }
  return place;
}

void PlaceWatch::Opened(const QWidget& window, const std::vector<QSplitter*>& splitters) {
  m_opened = window.size();
  m_moved = false;
  for (QSplitter* splitter : splitters) {
    QObject::connect(splitter, &QSplitter::splitterMoved, splitter, [this] { m_moved = true; });
  }
}

bool PlaceWatch::Changed(const QWidget& window) const {
  return m_moved || window.size() != m_opened;
}

void ShowHandles(QSplitter& splitter) {
  splitter.setHandleWidth(kHandleWidth);
  splitter.setStyleSheet(
      QStringLiteral("QSplitter::handle { background: #d4d8e0; border: 1px solid #b8bfcc; }"
                     "QSplitter::handle:hover { background: #9fb3d6; }"));
}

}  // namespace ui
