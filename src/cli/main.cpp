// kalvora-calc-cli: the window's standard-curve calculation, from a script.
#include <QCoreApplication>
#include <QIODevice>
#include <QTextStream>
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/picture_module.h"
#include "cli/plate_cli_run.h"
#include "cli/read_plate_run.h"
#include "cli/standard_output.h"
#include "core/files/shown_text.h"
#include "core/settings/program_version.h"
#include "workbench/work_file/work_file.h"

namespace {

// Painting the picture or the report needs the GUI application with its fonts, which the picture
// module makes; everything else runs on the core application, which starts in a fraction of the
// time. Nothing when the module cannot be loaded.
std::unique_ptr<QCoreApplication> NewApplication(int& argc, char** argv, bool paints) {
  if (!paints) return std::make_unique<QCoreApplication>(argc, argv);
  // The picture and the report are painted without a display, whatever the environment says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard error carries the calculation's messages only, not the platform's chatter (such
  // as a missing XDG_RUNTIME_DIR). Qt reads the rules once, before loading the module.
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  const cli::PictureModule* module = cli::LoadedPictureModule();
  if (module == nullptr) return nullptr;
  return std::unique_ptr<QCoreApplication>(module->NewApplication(argc, argv));
}

// The options a work file named by --session sets, which the command line's own override; the
// defaults without one, nothing after a message when the file cannot be read.
std::optional<cli::CliOptions> BaseOptions(const QStringList& arguments, QTextStream& err) {
  const QString path = cli::SessionPathIn(arguments);
  if (path.isEmpty()) return cli::CliOptions{};
  const workbench::WorkFileRead read = workbench::LoadWorkFile(path);
  if (!read.File) {
    err << "kalvora-calc-cli: " << core::ShownText(path) << ": "
        << workbench::WorkFileProblemText(read.Problem) << Qt::endl;
    return std::nullopt;
  }
  return cli::OptionsFromWorkFile(path, *read.File);
}

int Run(int argc, char** argv, QTextStream& out, QTextStream& err) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const std::optional<cli::CliOptions> base = BaseOptions(arguments, err);
  if (!base) return cli::kExitRejected;
  const cli::ParseResult parsed = cli::ParseCliOptions(arguments, *base);
  const bool paints = parsed.options && (!parsed.options->plotPath.isEmpty() ||
                                         !parsed.options->session.pdfPath.isEmpty());
  const auto app = NewApplication(argc, argv, paints);
  if (!app) {
    err << "kalvora-calc-cli: cannot paint the picture or the report: "
        << cli::PictureModuleProblem() << Qt::endl;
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
  return cli::RunCli(*parsed.options, out, err);
}

}  // namespace

int main(int argc, char** argv) {
  // A file size limit (ulimit -f) then fails the write with EFBIG, which the writer reports and
  // survives, instead of ending the program midway.
  std::signal(SIGXFSZ, SIG_IGN);
  int status = cli::kExitOk;
  QString problem;
  {
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
      status = Run(argc, argv, out, err);
    } catch (const std::bad_alloc&) {
      err << "kalvora-calc-cli: out of memory" << Qt::endl;
      status = cli::kExitRejected;
    }
    out.flush();
    if (out.status() != QTextStream::Ok) problem = out.device()->errorString();
  }
  const QString closed = cli::CloseStandardOutput();
  if (problem.isEmpty()) problem = closed;
  if (problem.isEmpty()) return status;
  std::fprintf(stderr, "kalvora-calc-cli: cannot write to standard output: %s\n",
               problem.toLocal8Bit().constData());
  return cli::kExitRejected;
}
