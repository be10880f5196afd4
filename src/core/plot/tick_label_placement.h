// Which tick labels of a plot axis are drawn. Every tick keeps its grid line or mark; a label is
// left out when it would collide: with the axis titles, or with a neighbouring label (on a
// logarithmic axis shown in original values, "31.6227766" runs into "100", and on a crowded Y
// axis "316.227766" stands over "1000"). The first and the last label, which tell the range,
// stay; of the others, those that would come closer to the label kept before them, or to the
// last one, than the required gap are the ones left out.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace core {

// boxes: the box of each tick's label in tick order along the axis; an empty box is a label
// without text, which is never drawn and never in the way. obstacles: boxes no label may
// overlap. minGap: the clear pixels required between two labels side by side (width) and one
// above the other (height). The result holds, for each label, whether it is drawn.
std::vector<bool> VisibleTickLabels(const std::vector<QRect>& boxes,
                                    const std::vector<QRect>& obstacles,
                                    QSize minGap);

}  // namespace core
