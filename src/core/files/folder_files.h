// The files of a folder as the file system names them: the bytes of each name (which need not be
// valid UTF-8, and which no QString path could name then) and the name as messages show it.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace core {

struct FolderFile {
  QByteArray LocalPath;  // the folder, a slash and the name, in the local 8-bit encoding
  QString Shown;         // ShownFileName of LocalPath
};

struct FolderListing {
  std::vector<FolderFile> Files;
  QString Reason;  // the operating system's words when the folder cannot be read
  bool Ok() const { return Reason.isEmpty(); }
};

// Every entry of the folder but the hidden ones (a name starting with '.') and the folders (a
// link to one included), in the order of the names' bytes. A named pipe, a device, a link to one
// or to nothing is listed like a file: its reader refuses it and says why.
FolderListing ListFolderFiles(const QByteArray& localFolder);

}  // namespace core
