#include "workbench/results/picture_files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "workbench/picture/assay_plot.h"

namespace workbench {

namespace {

// 72 dots per inch: a pixel of the picture is a point of the page.
constexpr int kPdfResolution = 72;

void PaintSvg(QBuffer& buffer,
              const core::AppState& fitted,
              const assay::AssayResult& result,
              QSize size,
              int digits,
              const QString& unit) {
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(QStringLiteral("检测结果"));
  QPainter painter(&svg);
  PaintAssayPlot(painter, fitted, result, size, digits, unit);
}

void PaintPdf(QBuffer& buffer,
              const core::AppState& fitted,
              const assay::AssayResult& result,
              QSize size,
              int digits,
              const QString& unit) {
  QPdfWriter pdf(&buffer);
  pdf.setResolution(kPdfResolution);
  pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(size), QPageSize::Point), QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0)));
  QPainter painter(&pdf);
  painter.setWindow(QRect(QPoint(0, 0), size));
  PaintAssayPlot(painter, fitted, result, size, digits, unit);
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("png")) return PictureFormat::Png;
  if (suffix == QLatin1String("svg")) return PictureFormat::Svg;
  if (suffix == QLatin1String("pdf")) return PictureFormat::Pdf;
  return std::nullopt;
}

QByteArray PictureBytes(const core::AppState& fitted,
                        const assay::AssayResult& result,
                        QSize size,
                        int digits,
                        const QString& unit,
                        PictureFormat format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  switch (format) {
    case PictureFormat::Png:
      DrawStandingAssayPlot(fitted, result, size, digits, unit).save(&buffer, "PNG");
      break;
    case PictureFormat::Svg:
      PaintSvg(buffer, fitted, result, size, digits, unit);
      break;
    case PictureFormat::Pdf:
      PaintPdf(buffer, fitted, result, size, digits, unit);
      break;
  }
  return buffer.data();
}

}  // namespace workbench
