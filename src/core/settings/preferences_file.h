// The settings file "Preference.ini": sections "Application" (ReadSettings, SaveSettings),
// "Image" (grid lines and colours of the plot) and "Editor" (the data table's number format and
// colours). Booleans are written 1 or 0 and read as true for any integer but 0; integers and
// colours in decimal. A missing file, key or a value that is not an integer reads as the default.
// Storing updates the keys in place and keeps everything else the file holds.
#pragma once

#include <QString>
#include <functional>

#include "core/settings/ini_document.h"
#include "core/settings/preferences.h"

namespace core {

inline constexpr char kPreferencesFileName[] = "Preference.ini";

// The fixed-point formatting of the table supports no more decimals than this; a file value
// beyond it (or below 0) is brought into range when read.
inline constexpr int kMaxDecimals = 18;

// Every stored setting as read from the file at path, the others at their defaults. With
// ReadSettings 0 only ReadSettings and SaveSettings are taken from the file. Anything at path but
// a regular file (or a link to one) reads as no file, without being opened.
Preferences LoadPreferences(const QString& path);

// Writes ReadSettings and SaveSettings and, unless SaveSettings is false, the settings of "Image"
// and "Editor" into the file at path. The new text replaces the file only once it is complete
// (temporary file and rename); false when it could not be written, the old file then untouched,
// and when something other than a regular file (or a link to one) is at path.
bool StorePreferences(const Preferences& settings, const QString& path);

struct PreferencesLocation {
  QString ReadPath;   // the file read at start (it may not exist)
  QString WritePath;  // the file written at close
};

// The settings live beside the executable when the file can be written there, otherwise in the
// per-user configuration folder. Reading prefers the file that will be written and falls back
// to the other one, so that a read-only installation's file is still the starting point. Only a
// regular file (or a symbolic link to one) counts as a settings file; anything else in its place
// (a named pipe, a folder, a dangling link) is neither read nor written. An empty userDir (no
// home folder) leaves only the executable's folder.
PreferencesLocation ChoosePreferencesLocation(const QString& exeDir,
                                              const QString& userDir,
                                              bool exeFileWritable);

// Whether filePath can be replaced in its folder: the folder exists, a temporary file can be
// created in it, and nothing is at filePath or a writable regular file (or a link to one).
bool CanReplaceFile(const QString& filePath);

// The location for this program: its executable's folder and QStandardPaths' AppConfigLocation;
// an installed program (InstalledDataFolder) writes only the per-user file.
PreferencesLocation DefaultPreferencesLocation();

Preferences LoadPreferences(const PreferencesLocation& location);

// Sections of the same file that the layers above keep (the results window's "Assay") are read
// from the text that LoadPreferences reads (empty when there is none) and written by writeMore,
// unless SaveSettings is false, into the text that StorePreferences writes: the file is still
// replaced once.
IniDocument LoadPreferencesText(const PreferencesLocation& location);
using MoreSettingsWriter = std::function<void(IniDocument& file)>;

// A file written for the first time starts from the file that was read, so that its comments
// and other values carry over to the per-user copy.
bool StorePreferences(const Preferences& settings,
                      const PreferencesLocation& location,
                      const MoreSettingsWriter& writeMore = {});

}  // namespace core
