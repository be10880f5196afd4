#include "core/files/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "core/files/shown_text.h"
#include "core/files/system_error.h"

namespace core {

FolderListing ListFolderFiles(const QByteArray& localFolder) {
  FolderListing listing;
  DIR* folder = ::opendir(localFolder.constData());
  if (folder == nullptr) {
    listing.Reason = SystemErrorText(errno);
    return listing;
  }
  const QByteArray prefix = localFolder.endsWith('/') ? localFolder : localFolder + '/';
  std::vector<QByteArray> names;
  while (true) {
    errno = 0;
    const dirent* entry = ::readdir(folder);
    if (entry == nullptr) {
      if (errno != 0) listing.Reason = SystemErrorText(errno);
      break;
    }
    const QByteArray name(entry->d_name);
    if (name.startsWith('.') || entry->d_type == DT_DIR) continue;
    // The entry's type spares a file a look-up of its own (a day of plates is a thousand);
    // links, and entries of a file system that does not give the type, are looked up. Links are
    // followed; a link to nothing stays in the list.
    struct stat status {};
    if (entry->d_type != DT_REG && ::fstatat(::dirfd(folder), entry->d_name, &status, 0) == 0 &&
        S_ISDIR(status.st_mode))
      continue;
    names.push_back(name);
  }
  ::closedir(folder);
  if (!listing.Ok()) return listing;
  std::sort(names.begin(), names.end());
  listing.Files.reserve(names.size());
  for (const QByteArray& name : names) {
    const QByteArray path = prefix + name;
    listing.Files.push_back({path, ShownFileName(path)});
  }
  return listing;
}

}  // namespace core
