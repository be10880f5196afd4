// The results window's picture as a file of its own: a PNG at the size given, or the same
// drawing in vector form as SVG or as a one-page PDF of that size, for a slide, a paper or a
// LIMS record; the legend drawn in the picture (workbench/picture/assay_plot.h).
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>

#include "assay/assay_result.h"
#include "core/app_state.h"

namespace workbench {

enum class PictureFormat { Png, Svg, Pdf };

// By the file name's suffix (.png, .svg, .pdf, in any case); nothing for another.
std::optional<PictureFormat> PictureFormatOf(const QString& path);

// The file's bytes, the picture drawn at size (in pixels; a PDF page of that many points), its
// numbers with `digits` significant digits (results/shown_numbers.h).
QByteArray PictureBytes(const core::AppState& fitted,
                        const assay::AssayResult& result,
                        QSize size,
                        int digits,
                        const QString& unit,
                        PictureFormat format);

}  // namespace workbench
