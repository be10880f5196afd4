// The markers of the results picture: each sample its own shape and colour, the standards' dots,
// drawn the same in the picture and in the legend beside it.
#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>

namespace workbench {

enum class MarkerShape { Square, Diamond, TriangleUp, TriangleDown, Star, Cross, Plus };

struct SampleMarker {
  MarkerShape Shape = MarkerShape::Square;
  QColor Color;
};

inline constexpr int kMarkerRadius = 5;
inline constexpr int kStandardRadius = 4;

// Sample i's marker: 7 shapes and 8 colours (none of them the standards' red) in turn, so that no
// two of the first 56 samples look alike.
SampleMarker MarkerOf(int sample);

void DrawMarker(QPainter& painter, const SampleMarker& marker, QPointF at, double radius);

// A standard's well: filled, or hollow when its level failed.
void DrawStandardDot(QPainter& painter, const QColor& color, bool failed, QPointF at);

}  // namespace workbench
