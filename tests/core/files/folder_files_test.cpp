// A folder's files by the bytes of their names: a name that is not UTF-8 is listed and can be
// read; folders and hidden files are not listed, a pipe or a dangling link is, for its reader to
// refuse.
#include "core/files/folder_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/files/text_file.h"

namespace core {
namespace {

void Write(const QByteArray& path, const QByteArray& bytes) {
  FILE* file = std::fopen(path.constData(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), file);
  std::fclose(file);
}

TEST(FolderFilesTest, EveryEntryButFoldersAndHiddenOnesInByteOrder) {
  const QTemporaryDir dir;
  const QByteArray folder = QFile::encodeName(dir.path());
  Write(folder + "/plate_ok.csv", "ok");
  Write(folder + "/plate\xE9.csv", "latin");
  Write(folder + "/.hidden", "h");
  ASSERT_EQ(::mkfifo((folder + "/fifo").constData(), 0600), 0);
  ASSERT_EQ(::symlink("nowhere", (folder + "/dangling").constData()), 0);
  ASSERT_EQ(::mkdir((folder + "/sub").constData(), 0700), 0);
  ASSERT_EQ(::symlink("sub", (folder + "/sub-link").constData()), 0);

  const FolderListing listing = ListFolderFiles(folder + '/');
  ASSERT_TRUE(listing.Ok());
  QStringList shown;
  for (const FolderFile& file : listing.Files) shown << file.Shown.mid(dir.path().size() + 1);
  EXPECT_EQ(shown, (QStringList{"dangling", "fifo", "plate_ok.csv", "plate\\xE9.csv"}));
  const FileBytes latin = ReadLocalFile(listing.Files[3].LocalPath);
  ASSERT_TRUE(latin.Ok()) << FileProblemText(latin).toStdString();
  EXPECT_EQ(latin.Bytes, QByteArray("latin"));
  EXPECT_EQ(ReadLocalFile(listing.Files[1].LocalPath).Problem, FileProblem::NotRegular);
  EXPECT_EQ(ReadLocalFile(listing.Files[0].LocalPath).Problem, FileProblem::NotFound);
  // QTemporaryDir cannot name it.
  ::unlink((folder + "/plate\xE9.csv").constData());
}

TEST(FolderFilesTest, AFolderThatCannotBeReadSaysWhy) {
  EXPECT_EQ(ListFolderFiles("/no/such/folder").Reason, QStringLiteral("No such file or directory"));
}

}  // namespace
}  // namespace core
