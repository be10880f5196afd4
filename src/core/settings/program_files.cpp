#include "core/settings/program_files.h"

#include <QDir>
#include <QFileInfo>

#include "core/window/window_messages.h"

namespace core {

QString InstalledDataFolder(const QString& executableFolder) {
  QDir prefix(executableFolder);
  if (prefix.dirName() != QLatin1String("bin") || !prefix.cdUp()) return {};
  const QString data = prefix.filePath(QStringLiteral("share/") + QLatin1String(kDataFolderName));
  return QFileInfo(data).isDir() ? QDir::cleanPath(data) : QString();
}

std::optional<QString> FindHelpPage(const QString& executableFolder) {
  const QString beside = HelpFilePath(executableFolder);
  if (QFileInfo(beside).isFile()) return beside;
  const QString data = InstalledDataFolder(executableFolder);
  if (data.isEmpty()) return std::nullopt;
  const QString installed = HelpFilePath(data);
  if (QFileInfo(installed).isFile()) return installed;
  return std::nullopt;
}

}  // namespace core
