// A file we write is replaced whole or not at all: a failure midway leaves the old file as it
// was, says why in the system's words, and leaves no temporary file behind.
#include "core/files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

namespace core {
namespace {

class AtomicFileTest : public ::testing::Test {
 protected:
  QString Path(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }
  QByteArray Read(const char* name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
  }
  QStringList Entries() const {
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  }

  QTemporaryDir m_dir;
};

TEST_F(AtomicFileTest, ANewFileAndAReplacedOneHoldExactlyTheBytes) {
  EXPECT_TRUE(WriteFileAtomically(Path("results.csv"), "first\r\n").Ok());
  EXPECT_EQ(Read("results.csv"), QByteArray("first\r\n"));
  ASSERT_EQ(::chmod(QFile::encodeName(Path("results.csv")).constData(), 0640), 0);

  AtomicFile file(Path("results.csv"));
  ASSERT_TRUE(file.Open());
  const QByteArray block(100 * 1024, 'x');  // beyond the buffer, so that writes reach the disk
  EXPECT_TRUE(file.Write(block));
  EXPECT_TRUE(file.Write("end"));
  // Until the commit the old file stands.
  EXPECT_EQ(Read("results.csv"), QByteArray("first\r\n"));
  EXPECT_TRUE(file.Commit().Ok());
  EXPECT_EQ(Read("results.csv"), block + "end");
  struct stat status {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("results.csv")).constData(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0640u);  // the replaced file's permissions stay
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("results.csv")});
}

TEST_F(AtomicFileTest, ALinkStaysAndTheFileItNamesIsReplaced) {
  ASSERT_TRUE(WriteFileAtomically(Path("target.csv"), "old").Ok());
  ASSERT_TRUE(QFile::link(QStringLiteral("target.csv"), Path("link.csv")));
  EXPECT_TRUE(WriteFileAtomically(Path("link.csv"), "new").Ok());
  EXPECT_TRUE(QFileInfo(Path("link.csv")).isSymLink());
  EXPECT_EQ(Read("target.csv"), QByteArray("new"));
}

TEST_F(AtomicFileTest, AnUncommittedFileLeavesNothing) {
  ASSERT_TRUE(WriteFileAtomically(Path("kept.csv"), "kept").Ok());
  {
    AtomicFile file(Path("kept.csv"));
    ASSERT_TRUE(file.Open());
    file.Write("half");
  }
  EXPECT_EQ(Read("kept.csv"), QByteArray("kept"));
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("kept.csv")});
}

TEST_F(AtomicFileTest, FailuresNameTheSystemsReasonAndKeepTheOldFile) {
  EXPECT_EQ(WriteFileAtomically(Path("no/such/folder.csv"), "x").Reason,
            QStringLiteral("No such file or directory"));
  EXPECT_EQ(WriteFileAtomically(m_dir.path(), "x").Reason, QStringLiteral("Is a directory"));
  EXPECT_EQ(WriteFileAtomically(QStringLiteral("/dev/full"), "x").Reason,
            QStringLiteral("No space left on device"));
  EXPECT_TRUE(WriteFileAtomically(QStringLiteral("/dev/null"), "x").Ok());
}

// A file size limit (ulimit -f) midway: the write fails with EFBIG (the signal it would raise is
// ignored, as the command line does) and the old, longer file is kept.
TEST_F(AtomicFileTest, AFileSizeLimitMidwayKeepsTheOldFile) {
  const QByteArray old(11563, 'o');
  ASSERT_TRUE(WriteFileAtomically(Path("results.csv"), old).Ok());
  const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit limited = previous;
  limited.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const FileWrite write = WriteFileAtomically(Path("results.csv"), QByteArray(20000, 'n'));
  ::setrlimit(RLIMIT_FSIZE, &previous);
  std::signal(SIGXFSZ, previousSignal);
  EXPECT_EQ(write.Reason, QStringLiteral("File too large"));
  EXPECT_EQ(Read("results.csv"), old);
  EXPECT_EQ(Entries(), QStringList{QStringLiteral("results.csv")});
}

}  // namespace
}  // namespace core
