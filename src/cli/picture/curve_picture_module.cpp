// kalvora-calc-picture.so: the part of the command line that needs Qt Gui, loaded only for
// --plot and --pdf (cli/picture_module.h).
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include "cli/picture_module.h"
#include "core/plot/plot_painter.h"
#include "workbench/report/report_pages.h"

namespace cli {
namespace {

QCoreApplication* NewGuiApplication(int& argc, char** argv) {
  return new QGuiApplication(argc, argv);
}

QByteArray CurvePng(core::AppState& state) {
  const QImage picture = core::DrawCurve(state);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return {};
  return png;
}

constexpr PictureModule kModule{NewGuiApplication, CurvePng, workbench::ReportPdf};

}  // namespace
}  // namespace cli

extern "C" Q_DECL_EXPORT const cli::PictureModule* kc_picture_module() { return &cli::kModule; }
