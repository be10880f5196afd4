// The samples' names in the results picture: beside their markers where there is room, so that
// the markers of a plate's samples can be told apart without the legend.
#pragma once

#include <QFontMetrics>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

namespace workbench {

struct SampleMark {
  int Sample = -1;  // index into the result's samples
  QPoint Centre;
  QString Name;
};

struct SampleLabel {
  int Sample = -1;
  QString Text;
  QRect Box;
};

// Each mark in turn gets its name to the right of its marker, else to its left, above or below
// it: the first of these places that lies within the frame, clear of every marker, of the
// standards' wells and of the names placed before. A mark without such a place gets no name (the
// legend lists it).
std::vector<SampleLabel> PlaceSampleLabels(const std::vector<SampleMark>& marks,
                                           const std::vector<QPoint>& standards,
                                           QRect frame,
                                           const QFontMetrics& metrics);

// A name beside its marker whatever lies there (the sample picked in the table): the first of
// the same places within the frame, or the first place when none is.
QRect LabelBoxBeside(const SampleMark& mark, QRect frame, const QFontMetrics& metrics);

}  // namespace workbench
