// The fixed-pitch font of the report view. The report's columns line up only in a font whose
// Chinese characters are exactly two Latin characters wide.
#pragma once

#include <QFont>

namespace core {

// 12 pixels: SimSun ("宋体") where installed, else WenQuanYi Zen Hei Mono, both of which give a
// Chinese character the width of two Latin ones.
QFont ReportFont();

}  // namespace core
