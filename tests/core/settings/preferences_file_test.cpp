#include "core/settings/preferences_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>

namespace core {
namespace {

const QByteArray kFreshFile =
    "[Application]\r\n"
    "ReadSettings=1\r\n"
    "SaveSettings=1\r\n"
    "\r\n"
    "[Image]\r\n"
    "XPlotGrid=1\r\n"
    "YPlotGrid=1\r\n"
    "FrameColor=0\r\n"
    "GridColor=0\r\n"
    "CurveColor=255\r\n"
    "PointColor=255\r\n"
    "ValColor=0\r\n"
    "\r\n"
    "[Editor]\r\n"
    "FixedDecPoint=1\r\n"
    "Decimals=5\r\n"
    "NumColor=0\r\n"
    "NANColor=255\r\n";

// Every stored setting away from its default.
Preferences ChangedSettings() {
  Preferences settings;
  settings.XPlotGrid = false;
  settings.YPlotGrid = false;
  settings.FrameColor = 0x0000FF00;
  settings.GridColor = 0x00808080;
  settings.CurveColor = 0x00FF0000;
  settings.PointColor = 0x00008000;
  settings.ValColor = 0x00C0C0C0;
  settings.FixedDecPoint = false;
  settings.Decimals = 3;
  settings.NumColor = 0x00800080;
  settings.NANColor = 0x00008080;
  return settings;
}

class PreferencesFileTest : public ::testing::Test {
 protected:
  QString FilePath(const QString& name = QLatin1String(kPreferencesFileName)) const {
    return QDir(m_dir.path()).filePath(name);
  }
  static void Write(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QTemporaryDir m_dir;
};

TEST_F(PreferencesFileTest, MissingFileGivesDefaultsAndIsWrittenFreshInOrder) {
  EXPECT_EQ(LoadPreferences(FilePath()), Preferences{});
  ASSERT_TRUE(StorePreferences(Preferences{}, FilePath()));
  EXPECT_EQ(Read(FilePath()).toStdString(), kFreshFile.toStdString());
}

TEST_F(PreferencesFileTest, StoredSettingsComeBackAndRuntimeOnesDoNot) {
  Preferences settings = ChangedSettings();
  settings.XAutoScale = false;
  settings.XStart = 2;
  settings.YShowTransformed = false;
  ASSERT_TRUE(StorePreferences(settings, FilePath()));
  EXPECT_EQ(LoadPreferences(FilePath()), ChangedSettings());
}

TEST_F(PreferencesFileTest, ReadSettingsZeroIgnoresTheFileButStillOverwritesIt) {
  Write(FilePath(), "[Application]\r\nReadSettings=0\r\n[Editor]\r\nDecimals=7\r\nNumColor=99\r\n");
  Preferences loaded = LoadPreferences(FilePath());
  Preferences expected;
  expected.ReadSettings = false;
  EXPECT_EQ(loaded, expected);

  loaded.Decimals = 2;
  ASSERT_TRUE(StorePreferences(loaded, FilePath()));
  const Preferences reread = LoadPreferences(FilePath());
  EXPECT_FALSE(reread.ReadSettings);
  const QByteArray text = Read(FilePath());
  EXPECT_TRUE(text.contains("Decimals=2\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("NumColor=0\r\n")) << text.toStdString();
}

TEST_F(PreferencesFileTest, SaveSettingsZeroKeepsTheFilesValues) {
  const QByteArray original =
      "[Application]\r\nReadSettings=1\r\nSaveSettings=0\r\n[Editor]\r\nDecimals=7\r\n";
  Write(FilePath(), original);
  Preferences settings = LoadPreferences(FilePath());
  EXPECT_FALSE(settings.SaveSettings);
  EXPECT_EQ(settings.Decimals, 7);

  settings.Decimals = 2;
  settings.CurveColor = 0;
  ASSERT_TRUE(StorePreferences(settings, FilePath()));
  EXPECT_EQ(Read(FilePath()).toStdString(), original.toStdString());
}

TEST_F(PreferencesFileTest, SaveSettingsZeroStillWritesTheApplicationKeys) {
  Preferences settings = ChangedSettings();
  settings.SaveSettings = false;
  ASSERT_TRUE(StorePreferences(settings, FilePath()));
  EXPECT_EQ(Read(FilePath()).toStdString(),
            "[Application]\r\nReadSettings=1\r\nSaveSettings=0\r\n");
}

struct ValueCase {
  const char* content;
  std::function<void(Preferences&)> expect;  // turns the defaults into the expected settings
};

TEST_F(PreferencesFileTest, ValuesThatAreNotIntegersReadAsDefaults) {
  const ValueCase cases[] = {
      {"[Editor]\nDecimals=abc\n", [](Preferences&) {}},
      {"[Editor]\nDecimals=1.5\n", [](Preferences&) {}},
      {"[Editor]\nDecimals=\n", [](Preferences&) {}},
      {"[Editor]\nDecimals=0x10\n", [](Preferences&) {}},
      {"[Editor]\nDecimals=3 ; three\n", [](Preferences&) {}},
      {"[Image]\nCurveColor=99999999999\n", [](Preferences&) {}},
      {"[Image]\nDecimals=3\n", [](Preferences&) {}},
      {"Decimals=3\n", [](Preferences&) {}},
      {"\x01\xff\xfe garbage [Editor\n=3\n\0\0\0", [](Preferences&) {}},
      {"[Editor]\n  decimals =  7  \n", [](Preferences& p) { p.Decimals = 7; }},
      {"[editor]\r\nDecimals=\"8\"\r\n", [](Preferences& p) { p.Decimals = 8; }},
      {"[Editor]\nDecimals=12\n", [](Preferences& p) { p.Decimals = 12; }},
      {"[Editor]\nDecimals=400\n", [](Preferences& p) { p.Decimals = kMaxDecimals; }},
      {"[Editor]\nDecimals=-2\n", [](Preferences& p) { p.Decimals = 0; }},
      {"[Editor]\nDecimals=4\nDecimals=9\n", [](Preferences& p) { p.Decimals = 4; }},
      {"[Image]\nXPlotGrid=0\nYPlotGrid=-3\n", [](Preferences& p) { p.XPlotGrid = false; }},
      {"[Editor]\rFixedDecPoint=0\r", [](Preferences& p) { p.FixedDecPoint = false; }},
      {"[Image]\nValColor=-16777201\n", [](Preferences& p) { p.ValColor = 0xFF00000F; }},
      {"[Application]\nSaveSettings=2\nReadSettings=junk\n[Editor]\nNumColor=+65280",
       [](Preferences& p) { p.NumColor = 0x0000FF00; }},
  };
  for (const ValueCase& c : cases) {
    const QByteArray content(c.content, static_cast<qsizetype>(std::strlen(c.content)));
    Write(FilePath(), content);
    Preferences expected;
    c.expect(expected);
    EXPECT_EQ(LoadPreferences(FilePath()), expected) << "file: " << c.content;
  }
}

TEST_F(PreferencesFileTest, ANegativeColourIsWrittenBackAsRead) {
  Write(FilePath(), "[Image]\r\nValColor=-16777201\r\n");
  ASSERT_TRUE(StorePreferences(LoadPreferences(FilePath()), FilePath()));
  EXPECT_TRUE(Read(FilePath()).contains("ValColor=-16777201\r\n"));
}

TEST_F(PreferencesFileTest, StoringKeepsCommentsUnknownKeysSectionsAndLineEnds) {
  Write(FilePath(),
        "; Kalvora Calc settings\n"
        "[Image]\n"
        "CurveColor = 16711680\n"
        "Legend=1\n"
        "\n"
        "# printing\n"
        "[Printer]\n"
        "Margins=10\n");
  Preferences settings;
  settings.CurveColor = 65280;
  settings.Decimals = 2;
  ASSERT_TRUE(StorePreferences(settings, FilePath()));
  EXPECT_EQ(Read(FilePath()).toStdString(),
            "; Kalvora Calc settings\n"
            "[Image]\n"
            "CurveColor=65280\n"
            "Legend=1\n"
            "XPlotGrid=1\n"
            "YPlotGrid=1\n"
            "FrameColor=0\n"
            "GridColor=0\n"
            "PointColor=255\n"
            "ValColor=0\n"
            "\n"
            "# printing\n"
            "[Printer]\n"
            "Margins=10\n"
            "\n"
            "[Application]\n"
            "ReadSettings=1\n"
            "SaveSettings=1\n"
            "\n"
            "[Editor]\n"
            "FixedDecPoint=1\n"
            "Decimals=2\n"
            "NumColor=0\n"
            "NANColor=255\n");
}

TEST_F(PreferencesFileTest, AFileThatCannotBeReadIsNeitherReadNorReplaced) {
  // A folder in the file's place can be neither read nor written, whoever runs the test.
  ASSERT_TRUE(QDir(m_dir.path()).mkdir(QLatin1String(kPreferencesFileName)));
  EXPECT_EQ(LoadPreferences(FilePath()), Preferences{});
  EXPECT_FALSE(StorePreferences(ChangedSettings(), FilePath()));
  EXPECT_TRUE(QFileInfo(FilePath()).isDir());
}

TEST_F(PreferencesFileTest, AFailedWriteReportsFalseAndLeavesNoFile) {
  Write(FilePath(QStringLiteral("plain")), "x");
  const QString impossible = FilePath(QStringLiteral("plain/Preference.ini"));
  EXPECT_FALSE(StorePreferences(Preferences{}, impossible));
  EXPECT_FALSE(QFileInfo::exists(impossible));
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).join(u',').toStdString(),
            "plain");
}

TEST_F(PreferencesFileTest, CanReplaceFileNeedsAnExistingFolderThatTakesNewFiles) {
  EXPECT_TRUE(CanReplaceFile(FilePath()));
  Write(FilePath(), kFreshFile);
  EXPECT_TRUE(CanReplaceFile(FilePath()));
  EXPECT_FALSE(CanReplaceFile(FilePath(QStringLiteral("missing/Preference.ini"))));
  Write(FilePath(QStringLiteral("plain")), "x");
  EXPECT_FALSE(CanReplaceFile(FilePath(QStringLiteral("plain/Preference.ini"))));
  // The probe leaves nothing behind.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// Runs f on a thread of its own. When it has not returned within seconds, unblock() is called to
// free it, so that the suite goes on instead of hanging, and the answer is false.
bool ReturnsWithoutBlocking(const std::function<void()>& f, const std::function<void()>& unblock) {
  std::future<void> done = std::async(std::launch::async, f);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
  unblock();
  done.wait();
  return false;
}

// A reader blocked in opening a named pipe goes on (and reads its end) once a writer has come and
// gone; for anything else at path this does nothing.
void VisitAsWriter(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
}

struct OccupantCase {
  const char* name;
  std::function<bool(const QString& path)> make;     // puts the occupant at path
  std::function<bool(const QString& path)> isThere;  // it is still there, unchanged
};

TEST_F(PreferencesFileTest, WhatIsNotARegularFileIsLeftAloneForThePerUserFile) {
  const QString nowhere = FilePath(QStringLiteral("nowhere.ini"));
  const OccupantCase cases[] = {
      {"named pipe",
       [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; },
       [](const QString& path) {
         const QFileInfo info(path);
         return info.exists() && !info.isFile() && !info.isDir() && !info.isSymLink();
       }},
      {"folder", [](const QString& path) { return QDir().mkpath(path); },
       [](const QString& path) { return QFileInfo(path).isDir(); }},
      {"dangling link", [&](const QString& path) { return QFile::link(nowhere, path); },
       [&](const QString& path) {
         const QFileInfo info(path);
         return info.isSymLink() && !info.exists() && !QFileInfo::exists(nowhere);
       }},
  };
  const QString exeDir = FilePath(QStringLiteral("bin"));
  const QString userDir = FilePath(QStringLiteral("config"));
  const QString exeFile = QDir(exeDir).filePath(QLatin1String(kPreferencesFileName));
  const QString userFile = QDir(userDir).filePath(QLatin1String(kPreferencesFileName));
  const auto locate = [&] {
    return ChoosePreferencesLocation(exeDir, userDir, CanReplaceFile(exeFile));
  };
  for (const OccupantCase& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(exeDir).removeRecursively();
    QDir(userDir).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(exeDir));
    ASSERT_TRUE(c.make(exeFile));

    // The window's start: choose where the settings live and read them.
    PreferencesLocation location;
    Preferences loaded = ChangedSettings();
    ASSERT_TRUE(ReturnsWithoutBlocking([&] { loaded = LoadPreferences(location = locate()); },
                                       [&] { VisitAsWriter(exeFile); }));
    EXPECT_EQ(loaded, Preferences{});
    EXPECT_EQ(location.WritePath.toStdString(), userFile.toStdString());

    // Closing the window saves them there, and the next start reads them back.
    bool stored = false;
    ASSERT_TRUE(
        ReturnsWithoutBlocking([&] { stored = StorePreferences(ChangedSettings(), location); },
                               [&] { VisitAsWriter(exeFile); }));
    EXPECT_TRUE(stored);
    EXPECT_EQ(LoadPreferences(locate()), ChangedSettings());

    // Given the occupant's path itself, neither reading nor storing touches it.
    ASSERT_TRUE(ReturnsWithoutBlocking(
        [&] {
          loaded = LoadPreferences(exeFile);
          stored = StorePreferences(ChangedSettings(), exeFile);
        },
        [&] { VisitAsWriter(exeFile); }));
    EXPECT_EQ(loaded, Preferences{});
    EXPECT_FALSE(stored);
    EXPECT_TRUE(c.isThere(exeFile));
  }
}

TEST_F(PreferencesFileTest, ALinkToARegularFileIsReadAndWrittenThrough) {
  const QString target = FilePath(QStringLiteral("shared.ini"));
  Write(target, "[Editor]\r\nDecimals=7\r\n");
  const QString exeDir = FilePath(QStringLiteral("bin"));
  const QString exeFile = QDir(exeDir).filePath(QLatin1String(kPreferencesFileName));
  ASSERT_TRUE(QDir().mkpath(exeDir));
  ASSERT_TRUE(QFile::link(target, exeFile));

  const PreferencesLocation location = ChoosePreferencesLocation(
      exeDir, FilePath(QStringLiteral("config")), CanReplaceFile(exeFile));
  EXPECT_EQ(location.ReadPath, exeFile);
  EXPECT_EQ(location.WritePath, exeFile);
  EXPECT_EQ(LoadPreferences(location).Decimals, 7);

  ASSERT_TRUE(StorePreferences(ChangedSettings(), location));
  EXPECT_TRUE(QFileInfo(exeFile).isSymLink());
  EXPECT_EQ(LoadPreferences(target), ChangedSettings());
}

struct LocationCase {
  bool exeWritable;
  bool exeFileExists;
  bool userFileExists;
  const char* read;  // "exe", "user"
  const char* write;
};

TEST_F(PreferencesFileTest, LocationPrefersTheExecutablesFolderWhenItCanBeWritten) {
  const LocationCase cases[] = {
      {true, false, false, "exe", "exe"},    {true, true, false, "exe", "exe"},
      {true, true, true, "exe", "exe"},      {true, false, true, "user", "exe"},
      {false, false, false, "user", "user"}, {false, true, false, "exe", "user"},
      {false, true, true, "user", "user"},   {false, false, true, "user", "user"},
  };
  const QString exeDir = FilePath(QStringLiteral("bin"));
  const QString userDir = FilePath(QStringLiteral("config"));
  const QString exeFile = QDir(exeDir).filePath(QLatin1String(kPreferencesFileName));
  const QString userFile = QDir(userDir).filePath(QLatin1String(kPreferencesFileName));
  for (const LocationCase& c : cases) {
    QDir(exeDir).removeRecursively();
    QDir(userDir).removeRecursively();
    QDir().mkpath(exeDir);
    QDir().mkpath(userDir);
    if (c.exeFileExists) Write(exeFile, kFreshFile);
    if (c.userFileExists) Write(userFile, kFreshFile);
    const PreferencesLocation location = ChoosePreferencesLocation(exeDir, userDir, c.exeWritable);
    const auto where = [&](const QString& path) { return path == exeFile ? "exe" : "user"; };
    EXPECT_STREQ(where(location.ReadPath), c.read)
        << c.exeWritable << c.exeFileExists << c.userFileExists;
    EXPECT_STREQ(where(location.WritePath), c.write)
        << c.exeWritable << c.exeFileExists << c.userFileExists;
  }
  EXPECT_EQ(ChoosePreferencesLocation(exeDir, QString(), false).WritePath, exeFile);
}

TEST_F(PreferencesFileTest, AFirstPerUserFileStartsFromTheInstalledOne) {
  const QString installed = FilePath();
  const QByteArray installedText = "; site defaults\r\n[Editor]\r\nDecimals=2\r\n";
  Write(installed, installedText);
  const QString userDir = FilePath(QStringLiteral("config/Kalvora Calc"));
  const PreferencesLocation location = ChoosePreferencesLocation(m_dir.path(), userDir, false);
  ASSERT_EQ(location.ReadPath, installed);

  Preferences settings = LoadPreferences(location);
  EXPECT_EQ(settings.Decimals, 2);
  settings.NANColor = 0;
  ASSERT_TRUE(StorePreferences(settings, location));
  const QByteArray userText = Read(location.WritePath);
  EXPECT_TRUE(userText.startsWith("; site defaults\r\n[Editor]\r\nDecimals=2\r\n"))
      << userText.toStdString();
  EXPECT_TRUE(userText.contains("NANColor=0\r\n"));
  EXPECT_EQ(Read(installed), installedText);

  // From now on the per-user file is the one read.
  EXPECT_EQ(ChoosePreferencesLocation(m_dir.path(), userDir, false).ReadPath, location.WritePath);
}

}  // namespace
}  // namespace core
