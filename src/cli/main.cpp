// kalvora-calc-cli: the window's standard-curve calculation, from a script.
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <optional>

#include "cli/cli_options.h"
#include "cli/cli_run.h"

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

}  // namespace

int main(int argc, char** argv) {
  // The picture is painted without a display, whatever the environment says.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard error carries the calculation's messages only, not the platform's chatter (such
  // as a missing XDG_RUNTIME_DIR).
  qputenv("QT_LOGGING_RULES", "default.warning=false");
  QGuiApplication app(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);

  const cli::ParseResult parsed = cli::ParseCliOptions(QGuiApplication::arguments().mid(1));
  if (!parsed.options) {
    err << "kalvora-calc-cli: " << parsed.error << "\n\n" << cli::UsageText();
    return cli::kExitUsage;
  }
  if (parsed.options->help) {
    out << cli::UsageText();
    return cli::kExitOk;
  }
  const std::optional<QString> text = ReadInput(parsed.options->inputPath);
  if (!text) {
    err << "kalvora-calc-cli: cannot read " << parsed.options->inputPath << Qt::endl;
    return cli::kExitRejected;
  }
  return cli::RunCli(*parsed.options, *text, out, err);
}
