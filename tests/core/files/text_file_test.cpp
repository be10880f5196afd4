// Files a user names are read only when they are regular files within the limit; anything else
// is refused at once, with its reason.
#include "core/files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

namespace core {
namespace {

class TextFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  void Write(const char* name, const QByteArray& bytes) const {
    QFile file(Path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  void Link(const char* target, const char* name) const {
    ASSERT_EQ(::symlink(QFile::encodeName(QString::fromLatin1(target)).constData(),
                        QFile::encodeName(Path(name)).constData()),
              0);
  }

  QTemporaryDir m_dir;
};

TEST_F(TextFileTest, ARegularFileIsReadAndDecoded) {
  Write("plate.txt", QByteArray::fromHex("fffe41003100"));
  Link(QFile::encodeName(Path("plate.txt")).constData(), "link.txt");
  for (const char* name : {"plate.txt", "link.txt"}) {
    const TextFile read = ReadTextFile(Path(name));
    ASSERT_TRUE(read.Ok()) << name;
    EXPECT_EQ(read.Decoded.Text, QStringLiteral("A1")) << name;
    EXPECT_EQ(read.Decoded.Encoding, TextEncoding::Utf16Le) << name;
  }
}

TEST_F(TextFileTest, WhatIsNoRegularFileWithinTheLimitIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
  Link(QFile::encodeName(Path("fifo")).constData(), "fifo-link");
  Link("/dev/zero", "zero-link");
  Write("big.txt", QByteArray(1025, 'x'));
  Write("exact.txt", QByteArray(1024, 'x'));
  ASSERT_TRUE(QDir(m_dir.path()).mkdir("folder"));
  Link(QFile::encodeName(Path("nowhere")).constData(), "dangling");
  const struct {
    const char* name;
    FileProblem problem;
    std::string text;
  } cases[] = {
      {"fifo", FileProblem::NotRegular, "not a regular file"},
      {"fifo-link", FileProblem::NotRegular, "not a regular file"},
      {"zero-link", FileProblem::NotRegular, "not a regular file"},
      {"folder", FileProblem::NotRegular, "not a regular file"},
      {"big.txt", FileProblem::TooLarge, "larger than 1024 bytes"},
      {"exact.txt", FileProblem::None, ""},
      {"missing.txt", FileProblem::NotFound, "No such file or directory"},
      {"dangling", FileProblem::NotFound, "No such file or directory"},
  };
  for (const auto& c : cases) {
    const FileBytes read = ReadFileBytes(Path(c.name), 1024);
    EXPECT_EQ(read.Problem, c.problem) << c.name;
    EXPECT_EQ(FileProblemText(read).toStdString(), c.text) << c.name;
    if (c.problem != FileProblem::None) {
      EXPECT_TRUE(read.Bytes.isEmpty()) << c.name;
    }
  }
  FileRead limit;
  limit.Problem = FileProblem::TooLarge;
  EXPECT_EQ(FileProblemText(limit), QStringLiteral("larger than 64 MiB"));
  EXPECT_EQ(FileProblemWords(limit), QStringLiteral("大于 64 MiB"));
  limit.Problem = FileProblem::NotRegular;
  EXPECT_EQ(FileProblemWords(limit), QStringLiteral("不是普通文件"));
}

TEST_F(TextFileTest, AFileThatCannotBeOpenedGivesTheSystemsReason) {
  Link(QFile::encodeName(Path("loop")).constData(), "loop");
  const FileBytes read = ReadFileBytes(Path("loop"));
  EXPECT_EQ(read.Problem, FileProblem::Unreadable);
  EXPECT_EQ(FileProblemText(read), QStringLiteral("Too many levels of symbolic links"));
}

}  // namespace
}  // namespace core
