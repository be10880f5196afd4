// `cpack -G DEB` builds one package, kalvora-calc, that installs both programs and their files
// under /usr and depends on what Qt loads at run time.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "program_run.h"

namespace install {
namespace {

using testing::RunProgram;

// SetUp builds the package into a temporary folder, and the test then questions the finished file
// through dpkg-deb without installing it. The package is deleted together with that folder.
class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_output.isValid());
    const testing::ProgramRun cpack = RunProgram(
        QStringLiteral(KC_CPACK_COMMAND),
        {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("--config"),
         QStringLiteral(KC_BUILD_DIR "/CPackConfig.cmake"), QStringLiteral("-B"), m_output.path()});
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out.toStdString() << cpack.err.toStdString();
    const QStringList packages = QDir(m_output.path()).entryList({QStringLiteral("*.deb")});
    // Exactly one package is required, which also guarantees that first() below has an element to
    // return.
    ASSERT_EQ(packages.size(), 1) << packages.join(u' ').toStdString();
    m_package = QDir(m_output.path()).filePath(packages.first());
  }

  // Asked for a single field, dpkg-deb prints only its value and a newline, which is trimmed. A
  // failed call is recorded but does not stop the test.
  QString Field(const QString& name) const {
    const testing::ProgramRun field =
        RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), m_package, name});
    EXPECT_EQ(field.exitCode, 0) << field.err.toStdString();
    return field.out.trimmed();
  }

  QTemporaryDir m_output;
  QString m_package;
};

// One test, as building the package takes a while.
TEST_F(PackageTest, NamesItsVersionAndDependenciesAndHoldsEveryFileUnderUsr) {
  EXPECT_EQ(Field(QStringLiteral("Package")), u"kalvora-calc");
  EXPECT_EQ(Field(QStringLiteral("Version")), QStringLiteral(KC_PROJECT_VERSION));
  EXPECT_EQ(Field(QStringLiteral("Section")), u"science");
  const QString depends = Field(QStringLiteral("Depends"));
  for (const char* package : {"libqt6widgets6", "libzip4", "qt6-qpa-plugins",
                              "qt6-translations-l10n", "fonts-wqy-zenhei"}) {
    EXPECT_TRUE(depends.contains(QLatin1String(package))) << depends.toStdString();
  }

  const testing::ProgramRun contents =
      RunProgram(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), m_package});
  ASSERT_EQ(contents.exitCode, 0) << contents.err.toStdString();
  QStringList paths;
  for (const QString& line : contents.out.split(u'\n', Qt::SkipEmptyParts)) {
    paths.append(line.section(QRegularExpression(QStringLiteral("\\s+")), 5));
  }
  for (const char* path :
       {"./usr/bin/kalvora-calc", "./usr/bin/kalvora-calc-cli",
        "./usr/" KC_PICTURE_MODULE_INSTALLED, "./usr/share/kalvora-calc/Help/Ostra_Readme.htm",
        "./usr/share/applications/org.kalvora.KalvoraCalc.desktop",
        "./usr/share/metainfo/org.kalvora.KalvoraCalc.metainfo.xml",
        "./usr/share/icons/hicolor/scalable/apps/org.kalvora.KalvoraCalc.svg",
        "./usr/share/icons/hicolor/48x48/apps/org.kalvora.KalvoraCalc.png",
        "./usr/share/man/man1/kalvora-calc-cli.1.gz"}) {
    EXPECT_TRUE(paths.contains(QLatin1String(path))) << path;
  }
  for (const QString& path : paths) {
    EXPECT_TRUE(path.startsWith(QLatin1String("./usr/"))) << path.toStdString();
  }
}

}  // namespace
}  // namespace install
