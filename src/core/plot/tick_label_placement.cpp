#include "core/plot/tick_label_placement.h"

#include <algorithm>
#include <optional>

namespace core {
namespace {

bool TooClose(const QRect& a, const QRect& b, QSize minGap) {
  return a.adjusted(-minGap.width(), -minGap.height(), minGap.width(), minGap.height())
      .intersects(b);
}

bool HitsAny(const QRect& box, const std::vector<QRect>& obstacles) {
  return std::any_of(obstacles.cbegin(), obstacles.cend(),
                     [&box](const QRect& obstacle) { return box.intersects(obstacle); });
}

}  // namespace

std::vector<bool> VisibleTickLabels(const std::vector<QRect>& boxes,
                                    const std::vector<QRect>& obstacles,
                                    QSize minGap) {
  const int count = static_cast<int>(boxes.size());
  std::vector<bool> visible(boxes.size(), false);
  std::vector<int> candidates;
  for (int i = 0; i < count; ++i) {
    if (!boxes[i].isEmpty() && !HitsAny(boxes[i], obstacles)) candidates.push_back(i);
  }
  if (candidates.empty()) return visible;

  const int first = candidates.front();
  visible[first] = true;
  std::optional<int> last;
  if (candidates.back() != first && !TooClose(boxes[candidates.back()], boxes[first], minGap)) {
    last = candidates.back();
    visible[*last] = true;
  }
  int previous = first;
  for (const int i : candidates) {
    if (i == first || i == last) continue;
    if (TooClose(boxes[i], boxes[previous], minGap)) continue;
    if (last && TooClose(boxes[i], boxes[*last], minGap)) continue;
    visible[i] = true;
    previous = i;
  }
  return visible;
}

}  // namespace core
