// Where the program finds the files it ships with. Built, they sit beside the executable
// (Help/Ostra_Readme.htm, as the window has always looked for it). Installed (cmake --install,
// the .deb), the executables are in <prefix>/bin and the program's files in
// <prefix>/share/kalvora-calc, which may be read-only (/usr).
#pragma once

#include <QString>
#include <optional>

namespace core {

inline constexpr char kDataFolderName[] = "kalvora-calc";

// <prefix>/share/kalvora-calc for an executable in <prefix>/bin whose data folder exists: the
// program is installed. Empty otherwise.
QString InstalledDataFolder(const QString& executableFolder);

// The help page beside the executable, or else in the installed data folder; nothing when
// neither exists.
std::optional<QString> FindHelpPage(const QString& executableFolder);

}  // namespace core
