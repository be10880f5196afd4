// Running a program of the installation, or a tool, and collecting what it printed.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace install::testing {

// An exit code of -1 means that the program did not start or did not end normally, so a check for
// 0 covers those cases as well.
struct ProgramRun {
  int exitCode = -1;
  QString out, err;
};

inline ProgramRun RunProgram(
    const QString& program,
    const QStringList& arguments,
    const QByteArray& input = {},
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForStarted()) {
    ADD_FAILURE() << "cannot start " << program.toStdString();
    return {};
  }
  process.write(input);
  // Closing the channel gives the program the end of its input; one that reads to the end would
  // otherwise wait until the timeout.
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(180000)) << program.toStdString();
  // After a crash exitCode() has no meaning, so it is read only for a normal exit.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace install::testing
