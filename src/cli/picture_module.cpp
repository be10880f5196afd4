#include "cli/picture_module.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace cli {
namespace {

struct Loaded {
  const PictureModule* module = nullptr;
  QString problem;
};

// Where the build and an installation alike put the module, relative to the program's folder
// (<prefix>/lib/kalvora-calc beside <prefix>/bin).
QString ModulePath() {
  // The program's own folder, before any application object exists to say it.
  const QDir programFolder = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
  return QDir::cleanPath(programFolder.filePath(QStringLiteral(KC_PICTURE_MODULE_PATH)));
}

Loaded Load(QLibrary& library) {
  const auto entry = reinterpret_cast<PictureModuleEntry>(library.resolve(kPictureModuleEntry));
  if (entry == nullptr) return {nullptr, library.errorString()};
  return {entry(), QString()};
}

const Loaded& Module() {
  // Never unloaded (QLibrary's destructor leaves it): the application object it makes lives
  // until the program ends.
  static QLibrary library(ModulePath());
  static const Loaded loaded = Load(library);
  return loaded;
}

}  // namespace

const PictureModule* LoadedPictureModule() { return Module().module; }

QString PictureModuleProblem() { return Module().problem; }

QByteArray DrawCurvePng(core::AppState& state) {
  const PictureModule* module = LoadedPictureModule();
  return module != nullptr ? module->DrawCurvePng(state) : QByteArray();
}

QByteArray ReportPdf(const workbench::ReportInput& input) {
  const PictureModule* module = LoadedPictureModule();
  return module != nullptr ? module->ReportPdf(input) : QByteArray();
}

}  // namespace cli
