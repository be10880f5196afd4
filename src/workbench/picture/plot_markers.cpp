#include "workbench/picture/plot_markers.h"

#include <QPolygonF>
#include <cmath>
#include <iterator>
#include <numbers>

namespace workbench {

namespace {

const QColor kSampleColors[] = {
    QColor(0x1f, 0x77, 0xb4), QColor(0xff, 0x7f, 0x0e), QColor(0x2c, 0xa0, 0x2c),
    QColor(0x94, 0x67, 0xbd), QColor(0x8c, 0x56, 0x4b), QColor(0xe3, 0x77, 0xc2),
    QColor(0x7f, 0x7f, 0x00), QColor(0x17, 0xbe, 0xcf),
};
constexpr MarkerShape kShapes[] = {
    MarkerShape::Square, MarkerShape::Diamond, MarkerShape::TriangleUp, MarkerShape::TriangleDown,
    MarkerShape::Star,   MarkerShape::Cross,   MarkerShape::Plus};

QPolygonF Outline(MarkerShape shape, QPointF at, double r) {
  QPolygonF outline;
  switch (shape) {
    case MarkerShape::Diamond:
      outline << at + QPointF(0, -r) << at + QPointF(r, 0) << at + QPointF(0, r)
              << at + QPointF(-r, 0);
      break;
    case MarkerShape::TriangleUp:
      outline << at + QPointF(0, -r) << at + QPointF(r, r * 0.8) << at + QPointF(-r, r * 0.8);
      break;
    case MarkerShape::TriangleDown:
      outline << at + QPointF(0, r) << at + QPointF(r, -r * 0.8) << at + QPointF(-r, -r * 0.8);
      break;
    case MarkerShape::Star:
      for (int i = 0; i < 10; ++i) {
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double reach = i % 2 == 0 ? r + 1 : r * 0.45;
        outline << at + QPointF(reach * std::cos(angle), reach * std::sin(angle));
      }
      break;
    default:
      break;
  }
  return outline;
}

}  // namespace

SampleMarker MarkerOf(int sample) {
  constexpr int kColorCount = static_cast<int>(std::size(kSampleColors));
  constexpr int kShapeCount = static_cast<int>(std::size(kShapes));
  return {kShapes[sample % kShapeCount], kSampleColors[sample % kColorCount]};
}

void DrawMarker(QPainter& painter, const SampleMarker& marker, QPointF at, double r) {
  painter.save();
  painter.setPen(QPen(marker.Color.darker(140), 1));
  painter.setBrush(marker.Color);
  switch (marker.Shape) {
    case MarkerShape::Square:
      painter.drawRect(QRectF(at.x() - r + 1, at.y() - r + 1, 2 * r - 2, 2 * r - 2));
      break;
    case MarkerShape::Cross:
    case MarkerShape::Plus: {
      painter.setPen(QPen(marker.Color, 2.5));
      const bool cross = marker.Shape == MarkerShape::Cross;
      const double d = cross ? r * 0.8 : r;
      painter.drawLine(at + QPointF(-d, cross ? -d : 0), at + QPointF(d, cross ? d : 0));
      painter.drawLine(at + QPointF(cross ? -d : 0, cross ? d : -d),
                       at + QPointF(cross ? d : 0, cross ? -d : d));
      break;
    }
    default:
      painter.drawPolygon(Outline(marker.Shape, at, r));
      break;
  }
  painter.restore();
}

void DrawStandardDot(QPainter& painter, const QColor& color, bool failed, QPointF at) {
  painter.save();
  painter.setPen(QPen(color, failed ? 1.5 : 1));
  painter.setBrush(failed ? QBrush(Qt::white) : QBrush(color));
  painter.drawEllipse(at, kStandardRadius, kStandardRadius);
  painter.restore();
}

}  // namespace workbench
