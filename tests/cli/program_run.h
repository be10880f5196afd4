// The built kalvora-calc-cli run as a script would run it: arguments, standard input, and what
// comes back.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace cli::testing {

struct ProgramRun {
  int exitCode = -1;
  QString out, err;
};

enum class InputEnd { Closed, LeftOpen };

// With InputEnd::LeftOpen the program's standard input never ends: only a program that stops
// reading by itself finishes.
inline ProgramRun RunProgram(const QStringList& arguments,
                             const QByteArray& input = {},
                             InputEnd end = InputEnd::Closed) {
  QProcess process;
  process.start(QStringLiteral(KC_CLI_PROGRAM), arguments);
  process.write(input);
  if (end == InputEnd::Closed) process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace cli::testing
