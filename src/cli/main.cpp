// kalvora-calc-cli: the window's standard-curve calculation, from a script.
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>
#include <optional>

#include "cli/cli_options.h"
#include "cli/cli_run.h"
#include "cli/plate_cli_run.h"

namespace {

// The table text of a file, or of standard input for "-"; empty optional when unreadable.
std::optional<QString> ReadInput(const QString& path) {
  QFile file;
  const bool opened = path == QLatin1String("-")
                          ? file.open(stdin, QIODevice::ReadOnly)
                          : (file.setFileName(path), file.open(QIODevice::ReadOnly));
  if (!opened) return std::nullopt;
  return QString::fromUtf8(file.readAll());
}

// Painting the picture needs the GUI application with its fonts; everything else runs on the
// core application, which starts in a fraction of the time.
std::unique_ptr<QCoreApplication> NewApplication(int& argc, char** argv, bool plots) {
  if (!plots) return std::make_unique<QCoreApplication>(argc, argv);
  // The picture is painted without a display, whatever the environment says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard error carries the calculation's messages only, not the platform's chatter (such
  // as a missing XDG_RUNTIME_DIR).
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  return std::make_unique<QGuiApplication>(argc, argv);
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

  if (!parsed.options) {
    err << "kalvora-calc-cli: " << parsed.error << "\n\n" << cli::UsageText();
    return cli::kExitUsage;
  }
  if (parsed.options->help) {
    out << cli::UsageText();
    return cli::kExitOk;
  }
  if (!parsed.options->plates.platePaths.isEmpty())
    return cli::RunPlates(*parsed.options, out, err);
  const std::optional<QString> text = ReadInput(parsed.options->inputPath);
  if (!text) {
    err << "kalvora-calc-cli: cannot read " << parsed.options->inputPath << Qt::endl;
    return cli::kExitRejected;
  }
  return cli::RunCli(*parsed.options, *text, out, err);
}
