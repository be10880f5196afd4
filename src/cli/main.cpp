// kalvora-calc-cli: the window's standard-curve calculation, from a script.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <memory>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/picture_module.h"
#include "cli/plate_cli_run.h"
#include "cli/read_plate_run.h"
#include "core/settings/program_version.h"

namespace {

// The table's file opened for reading, or standard input for "-"; false when it cannot be.
bool OpenInput(QFile& file, const QString& path) {
  if (path == QLatin1String("-")) return file.open(stdin, QIODevice::ReadOnly);
  file.setFileName(path);
  return file.open(QIODevice::ReadOnly);
}

// Painting the picture needs the GUI application with its fonts, which the picture module makes;
// everything else runs on the core application, which starts in a fraction of the time. Nothing
// when the module cannot be loaded.
std::unique_ptr<QCoreApplication> NewApplication(int& argc, char** argv, bool plots) {
  if (!plots) return std::make_unique<QCoreApplication>(argc, argv);
  // The picture is painted without a display, whatever the environment says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard error carries the calculation's messages only, not the platform's chatter (such
  // as a missing XDG_RUNTIME_DIR). Qt reads the rules once, before loading the module.
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  const cli::PictureModule* module = cli::LoadedPictureModule();
  if (module == nullptr) return nullptr;
  return std::unique_ptr<QCoreApplication>(module->NewApplication(argc, argv));
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const cli::ParseResult parsed = cli::ParseCliOptions(arguments);
  const auto app =
      NewApplication(argc, argv, parsed.options && !parsed.options->plotPath.isEmpty());
  QTextStream out(stdout);
  QTextStream err(stderr);

  if (!app) {
    err << "kalvora-calc-cli: cannot draw the picture: " << cli::PictureModuleProblem() << Qt::endl;
    return cli::kExitRejected;
  }
  if (!parsed.options) {
    err << "kalvora-calc-cli: " << parsed.error << "\n\n" << cli::UsageText();
    return cli::kExitUsage;
  }
  if (parsed.options->help) {
    out << cli::UsageText();
    return cli::kExitOk;
  }
  if (parsed.options->version) {
    out << "kalvora-calc-cli " << core::ProgramVersion() << Qt::endl;
    return cli::kExitOk;
  }
  if (!parsed.options->reader.readPlatePath.isEmpty())
    return cli::RunReadPlate(*parsed.options, out, err);
  if (!parsed.options->plates.platePaths.isEmpty())
    return cli::RunPlates(*parsed.options, out, err);
  QFile input;
  if (!OpenInput(input, parsed.options->inputPath)) {
    err << "kalvora-calc-cli: cannot read " << parsed.options->inputPath << Qt::endl;
    return cli::kExitRejected;
  }
  return cli::RunCli(*parsed.options, input, out, err);
}
