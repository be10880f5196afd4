#include "core/settings/program_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace core {
namespace {

class ProgramFilesTest : public ::testing::Test {
 protected:
  QString Path(const QString& relative) const { return m_dir.filePath(relative); }
  void MakeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(Path(relative))); }
  void MakeFile(const QString& relative) const {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(Path(relative)).path()));
    QFile file(Path(relative));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  QTemporaryDir m_dir;
};

TEST_F(ProgramFilesTest, InstalledMeansBinBesideShareKalvoraCalc) {
  MakeFolder(QStringLiteral("usr/bin"));
  MakeFolder(QStringLiteral("build/bin"));
  MakeFolder(QStringLiteral("opt/kc"));
  MakeFolder(QStringLiteral("usr/share/kalvora-calc"));
  MakeFolder(QStringLiteral("opt/share/kalvora-calc"));
  EXPECT_EQ(InstalledDataFolder(Path(QStringLiteral("usr/bin"))),
            Path(QStringLiteral("usr/share/kalvora-calc")));
  EXPECT_EQ(InstalledDataFolder(Path(QStringLiteral("usr/bin/"))),
            Path(QStringLiteral("usr/share/kalvora-calc")));
  EXPECT_TRUE(InstalledDataFolder(Path(QStringLiteral("build/bin"))).isEmpty());  // no data
  EXPECT_TRUE(InstalledDataFolder(Path(QStringLiteral("opt/kc"))).isEmpty());     // not bin
}

TEST_F(ProgramFilesTest, TheHelpPageBesideTheExecutableComesFirst) {
  MakeFile(QStringLiteral("usr/share/kalvora-calc/Help/Ostra_Readme.htm"));
  MakeFolder(QStringLiteral("usr/bin"));
  EXPECT_EQ(FindHelpPage(Path(QStringLiteral("usr/bin"))),
            Path(QStringLiteral("usr/share/kalvora-calc/Help/Ostra_Readme.htm")));
  MakeFile(QStringLiteral("usr/bin/Help/Ostra_Readme.htm"));
  EXPECT_EQ(FindHelpPage(Path(QStringLiteral("usr/bin"))),
            Path(QStringLiteral("usr/bin/Help/Ostra_Readme.htm")));
}

TEST_F(ProgramFilesTest, NoHelpPageAnywhere) {
  MakeFolder(QStringLiteral("usr/bin"));
  MakeFolder(QStringLiteral("usr/share/kalvora-calc/Help/Ostra_Readme.htm"));  // a folder
  EXPECT_FALSE(FindHelpPage(Path(QStringLiteral("usr/bin"))).has_value());
  EXPECT_FALSE(FindHelpPage(Path(QStringLiteral("nowhere"))).has_value());
}

}  // namespace
}  // namespace core
