// The built kalvora-calc-cli run as a script would run it: arguments, standard input, and what
// comes back.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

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

// Where and how the program runs: its folder, its standard output sent to a file (/dev/full),
// and what the child does before it starts the program (a resource limit).
struct ProgramSetting {
  QString workingDirectory;
  QString standardOutputFile;
  std::function<void()> childSetup;
};

inline ProgramRun RunProgramWith(const QStringList& arguments, const ProgramSetting& setting) {
  QProcess process;
  if (!setting.workingDirectory.isEmpty()) process.setWorkingDirectory(setting.workingDirectory);
  if (!setting.standardOutputFile.isEmpty())
    process.setStandardOutputFile(setting.standardOutputFile);
  if (setting.childSetup) process.setChildProcessModifier(setting.childSetup);
  process.start(QStringLiteral(KC_CLI_PROGRAM), arguments);
  process.closeWriteChannel();
  EXPECT_TRUE(process.waitForFinished(60000));
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// The largest resident memory of one run, in KiB (its outputs discarded).
inline long PeakMemoryKiB(const QStringList& arguments) {
  std::vector<QByteArray> words{QByteArray(KC_CLI_PROGRAM)};
  for (const QString& argument : arguments) words.push_back(QFile::encodeName(argument));
  std::vector<char*> argv;
  for (QByteArray& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid) return -1;
  return usage.ru_maxrss;
}

}  // namespace cli::testing
