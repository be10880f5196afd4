#include "workbench/picture/sample_labels.h"

#include <algorithm>
#include <array>

#include "workbench/picture/plot_markers.h"

namespace workbench {

namespace {

constexpr int kGap = 3;  // between a marker and its name

// Right, left, above, below the marker.
std::array<QRect, 4> PlacesFor(const SampleMark& mark, const QFontMetrics& metrics) {
  const QSize text(metrics.horizontalAdvance(mark.Name) + 2, metrics.height());
  const QPoint c = mark.Centre;
  const int reach = kMarkerRadius + kGap;
  return {QRect(QPoint(c.x() + reach, c.y() - text.height() / 2), text),
          QRect(QPoint(c.x() - reach - text.width(), c.y() - text.height() / 2), text),
          QRect(QPoint(c.x() - text.width() / 2, c.y() - reach - text.height()), text),
          QRect(QPoint(c.x() - text.width() / 2, c.y() + reach), text)};
}

QRect BoxAround(QPoint centre, int radius) {
  const int r = radius + 1;
  return QRect(centre - QPoint(r, r), QSize(2 * r + 1, 2 * r + 1));
}

bool Clear(const QRect& box, const std::vector<QRect>& taken) {
  return std::none_of(taken.begin(), taken.end(),
                      [&box](const QRect& other) { return box.intersects(other); });
}

}  // namespace

std::vector<SampleLabel> PlaceSampleLabels(const std::vector<SampleMark>& marks,
                                           const std::vector<QPoint>& standards,
                                           QRect frame,
                                           const QFontMetrics& metrics) {
  std::vector<QRect> taken;
  for (const SampleMark& mark : marks) taken.push_back(BoxAround(mark.Centre, kMarkerRadius));
  for (const QPoint& well : standards) taken.push_back(BoxAround(well, kStandardRadius));
  const QRect inside = frame.adjusted(2, 2, -2, -2);
  std::vector<SampleLabel> labels;
  for (const SampleMark& mark : marks) {
    for (const QRect& place : PlacesFor(mark, metrics)) {
      if (!inside.contains(place) || !Clear(place, taken)) continue;
      labels.push_back({mark.Sample, mark.Name, place});
      taken.push_back(place);
      break;
    }
  }
  return labels;
}

QRect LabelBoxBeside(const SampleMark& mark, QRect frame, const QFontMetrics& metrics) {
  const std::array<QRect, 4> places = PlacesFor(mark, metrics);
  const auto inside = std::find_if(places.begin(), places.end(),
                                   [&frame](const QRect& place) { return frame.contains(place); });
  return inside != places.end() ? *inside : places.front();
}

}  // namespace workbench
