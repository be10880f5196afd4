// The picture of --plot and the report of --pdf come from a module of its own
// (kalvora-calc-picture.so), loaded only when one of them is asked for: it alone needs Qt Gui,
// whose thirty-odd libraries every other run of the command line would load and relocate for
// nothing. The module and the program are built from the same tree and installed together; this
// table is all they share.
#pragma once

#include <QByteArray>
#include <QString>

#include "core/app_state.h"
#include "workbench/report/report_input.h"

class QCoreApplication;

namespace cli {

struct PictureModule {
  // The application object of a run that draws: Qt Gui's (the caller chooses the platform).
  QCoreApplication* (*NewApplication)(int& argc, char** argv);
  // The curve picture as the window draws it (core::DrawCurve, which scales the axes into
  // state.Settings), as PNG bytes; empty when it cannot be encoded.
  QByteArray (*DrawCurvePng)(core::AppState& state);
  // The printable report as the results window exports it (workbench::ReportPdf), as the PDF
  // file's bytes.
  QByteArray (*ReportPdf)(const workbench::ReportInput& input);
};

// The module's one exported function returns its table.
inline constexpr char kPictureModuleEntry[] = "kc_picture_module";
using PictureModuleEntry = const PictureModule* (*)();

// The module, loaded at the first call and kept; nothing when it cannot be loaded, with the
// reason in PictureModuleProblem().
const PictureModule* LoadedPictureModule();
QString PictureModuleProblem();

// The curve picture through the module; empty when it is not loaded.
QByteArray DrawCurvePng(core::AppState& state);

// The report through the module; empty when it is not loaded.
QByteArray ReportPdf(const workbench::ReportInput& input);

}  // namespace cli
