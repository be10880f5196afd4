// Reading a file a user names. Only a regular file is read (a link is followed first), and
// never more than a limit: a named pipe, a device or a link to one is refused at once instead of
// blocking or filling the memory, and a file that outgrows the limit is refused whole, never
// half-read. The text is then decoded as every text is (DecodeText).
#pragma once

#include <QByteArray>
#include <QString>

#include "core/files/text_decoding.h"

namespace core {

// What the tables, plates and samples readers accept from one file by default.
inline constexpr qint64 kDefaultInputLimit = qint64{64} * 1024 * 1024;

enum class FileProblem { None, NotFound, NotRegular, TooLarge, Unreadable };

struct FileRead {
  FileProblem Problem = FileProblem::None;
  QString Reason;  // the operating system's words, for NotFound and Unreadable
  qint64 Limit = kDefaultInputLimit;
  bool Ok() const { return Problem == FileProblem::None; }
};

struct FileBytes : FileRead {
  QByteArray Bytes;
};

struct TextFile : FileRead {
  DecodedText Decoded;
};

FileBytes ReadFileBytes(const QString& path, qint64 limit = kDefaultInputLimit);
TextFile ReadTextFile(const QString& path, qint64 limit = kDefaultInputLimit);

// The same for a name as the file system holds it, in the local 8-bit encoding: a folder's file
// whose name is not valid UTF-8 (which no QString path can name) is read all the same.
FileBytes ReadLocalFile(const QByteArray& localName, qint64 limit = kDefaultInputLimit);
TextFile ReadLocalTextFile(const QByteArray& localName, qint64 limit = kDefaultInputLimit);

// The problem in English words, for the command line: the system's reason, "not a regular
// file", "larger than 64 MiB".
QString FileProblemText(const FileRead& read);
// The same in Chinese, for the windows: the system's reason, "不是普通文件", "大于 64 MiB".
QString FileProblemWords(const FileRead& read);

}  // namespace core
