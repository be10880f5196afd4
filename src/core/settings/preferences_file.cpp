#include "core/settings/preferences_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/files/atomic_file.h"
#include "core/files/text_file.h"
#include "core/settings/ini_document.h"
#include "core/settings/program_files.h"

namespace core {
namespace {

const QByteArray kApplication = "Application";

// The stored settings of "Image" and "Editor" in the order in which a fresh file lists them.
template <typename Visit>
void ForEachStoredSetting(Preferences& settings, Visit&& visit) {
  visit("Image", "XPlotGrid", settings.XPlotGrid);
  visit("Image", "YPlotGrid", settings.YPlotGrid);
  visit("Image", "FrameColor", settings.FrameColor);
  visit("Image", "GridColor", settings.GridColor);
  visit("Image", "CurveColor", settings.CurveColor);
  visit("Image", "PointColor", settings.PointColor);
  visit("Image", "ValColor", settings.ValColor);
  visit("Editor", "FixedDecPoint", settings.FixedDecPoint);
  visit("Editor", "Decimals", settings.Decimals);
  visit("Editor", "NumColor", settings.NumColor);
  visit("Editor", "NANColor", settings.NANColor);
}

// Colours are 32-bit values that the file holds as signed decimals, so that any value read
// (a negative one included) is written back unchanged.
void AssignFromInteger(int32_t number, bool& value) { value = number != 0; }
void AssignFromInteger(int32_t number, int& value) { value = number; }
void AssignFromInteger(int32_t number, TColor& value) { value = static_cast<TColor>(number); }

QByteArray IniText(bool value) { return value ? "1" : "0"; }
QByteArray IniText(int value) { return QByteArray::number(value); }
QByteArray IniText(TColor value) { return QByteArray::number(static_cast<int32_t>(value)); }

template <typename T>
void ReadInteger(const IniDocument& file,
                 const QByteArray& section,
                 const QByteArray& key,
                 T& value) {
  const std::optional<QByteArray> text = file.Value(section, key);
  if (!text) return;
  bool isInteger = false;
  const int32_t number = text->toInt(&isInteger, 10);
  if (isInteger) AssignFromInteger(number, value);
}

// Nothing at all is at path, not even a symbolic link to nothing: a new file may go there.
bool NothingAt(const QString& path) {
  const QFileInfo info(path);
  return !info.exists() && !info.isSymLink();
}

// Settings are read from and written to a regular file (or through a symbolic link to one) only:
// opening a named pipe would block until another program writes to it, and a folder or a
// dangling link can be neither read nor replaced.
bool IsSettingsFile(const QString& path) { return QFileInfo(path).isFile(); }

// The file's bytes; empty when nothing is at path, nothing when something is there that is not a
// settings file or cannot be read.
std::optional<QByteArray> SettingsBytes(const QString& path) {
  if (NothingAt(path)) return QByteArray();
  FileBytes read = ReadFileBytes(path);
  if (!read.Ok()) return std::nullopt;
  return std::move(read.Bytes);
}

bool ReplaceFile(const QString& path, const QByteArray& content) {
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
  return WriteFileAtomically(path, content).Ok();
}

bool StoreOnto(const Preferences& settings,
               const QString& path,
               const QByteArray& original,
               const MoreSettingsWriter& writeMore) {
  IniDocument file(original);
  file.SetValue(kApplication, "ReadSettings", IniText(settings.ReadSettings));
  file.SetValue(kApplication, "SaveSettings", IniText(settings.SaveSettings));
  if (settings.SaveSettings) {
    Preferences stored = settings;
    ForEachStoredSetting(stored, [&](const char* section, const char* key, const auto& value) {
      file.SetValue(section, key, IniText(value));
    });
    if (writeMore) writeMore(file);
  }
  const QByteArray content = file.Content();
  if (content == original && QFileInfo::exists(path)) return true;
  return ReplaceFile(path, content);
}

}  // namespace

Preferences LoadPreferences(const QString& path) {
  Preferences settings;
  const IniDocument file(SettingsBytes(path).value_or(QByteArray()));
  ReadInteger(file, kApplication, "ReadSettings", settings.ReadSettings);
  ReadInteger(file, kApplication, "SaveSettings", settings.SaveSettings);
  if (!settings.ReadSettings) return settings;
  ForEachStoredSetting(settings, [&](const char* section, const char* key, auto& value) {
    ReadInteger(file, section, key, value);
  });
  settings.Decimals = std::clamp(settings.Decimals, 0, kMaxDecimals);
  return settings;
}

bool StorePreferences(const Preferences& settings, const QString& path) {
  return StorePreferences(settings, PreferencesLocation{path, path});
}

PreferencesLocation ChoosePreferencesLocation(const QString& exeDir,
                                              const QString& userDir,
                                              bool exeFileWritable) {
  const QString exeFile = QDir(exeDir).filePath(QLatin1String(kPreferencesFileName));
  if (userDir.isEmpty()) return PreferencesLocation{exeFile, exeFile};
  const QString userFile = QDir(userDir).filePath(QLatin1String(kPreferencesFileName));
  const QString& written = exeFileWritable ? exeFile : userFile;
  const QString& other = exeFileWritable ? userFile : exeFile;
  const bool readOther = !IsSettingsFile(written) && IsSettingsFile(other);
  return PreferencesLocation{readOther ? other : written, written};
}

bool CanReplaceFile(const QString& filePath) {
  const QFileInfo file(filePath);
  if (!file.dir().exists()) return false;
  if (!NothingAt(filePath) && !(IsSettingsFile(filePath) && file.isWritable())) return false;
  QTemporaryFile probe(file.dir().filePath(QStringLiteral("probe-XXXXXX")));
  return probe.open();
}

PreferencesLocation DefaultPreferencesLocation() {
  const QString exeDir = QCoreApplication::applicationDirPath();
  const QString exeFile = QDir(exeDir).filePath(QLatin1String(kPreferencesFileName));
  // An installed program keeps its settings per user, even where it could write beside itself.
  return ChoosePreferencesLocation(
      exeDir, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
      InstalledDataFolder(exeDir).isEmpty() && CanReplaceFile(exeFile));
}

Preferences LoadPreferences(const PreferencesLocation& location) {
  return LoadPreferences(location.ReadPath);
}

IniDocument LoadPreferencesText(const PreferencesLocation& location) {
  return IniDocument(SettingsBytes(location.ReadPath).value_or(QByteArray()));
}

bool StorePreferences(const Preferences& settings,
                      const PreferencesLocation& location,
                      const MoreSettingsWriter& writeMore) {
  std::optional<QByteArray> original = SettingsBytes(location.WritePath);
  // An unreadable file is left alone rather than replaced by one that lost its other lines.
  if (!original) return false;
  if (!QFileInfo::exists(location.WritePath) && location.ReadPath != location.WritePath) {
    original = SettingsBytes(location.ReadPath).value_or(QByteArray());
  }
  return StoreOnto(settings, location.WritePath, *original, writeMore);
}

}  // namespace core
