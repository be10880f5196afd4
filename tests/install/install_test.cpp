// `cmake --install` into a temporary prefix gives a program that works from there: both programs
// in bin/ and the command line's picture module, the help page where the window finds it, the
// desktop entry, the icon, the metainfo and the manual pages; the window starts, and keeps its
// settings in the user's folder even when it could write beside itself (the tests may run as root).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "core/settings/preferences_file.h"
#include "core/settings/program_files.h"
#include "program_run.h"

namespace install {
namespace {

using testing::RunProgram;

constexpr char kAppId[] = "org.kalvora.KalvoraCalc";

// Each test gets an installation of its own, made from the build folder into a temporary prefix
// that is deleted with the fixture. No test can therefore see files that another one changed or
// that an earlier installation left behind.
class InstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_prefix.isValid());
    const testing::ProgramRun install =
        RunProgram(QStringLiteral(KC_CMAKE_COMMAND),
                   {QStringLiteral("--install"), QStringLiteral(KC_BUILD_DIR),
                    QStringLiteral("--prefix"), m_prefix.path()});
    // A fatal failure in SetUp skips the test body, so the tests run only on an installation that
    // succeeded.
    ASSERT_EQ(install.exitCode, 0) << install.err.toStdString();
  }

  QString Installed(const QString& relative) const { return m_prefix.filePath(relative); }
  // Puts the application ID in place of %1 in the pattern and returns the full path under the
  // prefix.
  QString AppFile(const char* pattern) const {
    return Installed(QString::fromLatin1(pattern).arg(QLatin1String(kAppId)));
  }

  QTemporaryDir m_prefix;
};

TEST_F(InstallTest, EveryFileIsWhereItBelongs) {
  const QStringList files = {
      QStringLiteral("bin/kalvora-calc"),
      QStringLiteral("bin/kalvora-calc-cli"),
      QStringLiteral(KC_PICTURE_MODULE_INSTALLED),
      QStringLiteral("share/kalvora-calc/Help/Ostra_Readme.htm"),
      QStringLiteral("share/kalvora-calc/Help/images/kalvora-calc.png"),
      QStringLiteral("share/kalvora-calc/Help/images/curve_view.png"),
      QStringLiteral("share/applications/%1.desktop").arg(QLatin1String(kAppId)),
      QStringLiteral("share/metainfo/%1.metainfo.xml").arg(QLatin1String(kAppId)),
      QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(QLatin1String(kAppId)),
      QStringLiteral("share/man/man1/kalvora-calc.1.gz"),
      QStringLiteral("share/man/man1/kalvora-calc-cli.1.gz"),
  };
  for (const QString& file : files) {
    EXPECT_TRUE(QFileInfo(Installed(file)).isFile()) << file.toStdString();
  }
  for (const QString& program :
       {QStringLiteral("bin/kalvora-calc"), QStringLiteral("bin/kalvora-calc-cli")}) {
    EXPECT_TRUE(QFileInfo(Installed(program)).isExecutable()) << program.toStdString();
  }
  // The window looks for its help page where it was installed.
  EXPECT_EQ(core::FindHelpPage(Installed(QStringLiteral("bin"))),
            Installed(QStringLiteral("share/kalvora-calc/Help/Ostra_Readme.htm")));
}

TEST_F(InstallTest, EveryIconSizeIsAnImageOfThatSize) {
  const QDir hicolor(Installed(QStringLiteral("share/icons/hicolor")));
  // The pattern picks folders such as 48x48 and passes over scalable, which holds the SVG.
  const QStringList sizes = hicolor.entryList({QStringLiteral("*x*")}, QDir::Dirs);
  // Without a minimum, an empty list would let the loop below pass without checking an icon.
  EXPECT_GE(sizes.size(), 5) << sizes.join(u' ').toStdString();
  for (const QString& folder : sizes) {
    // A file that is missing or cannot be decoded gives a null image of size 0 by 0, which fails
    // the size comparison.
    const QImage icon(hicolor.filePath(folder + QStringLiteral("/apps/") + QLatin1String(kAppId) +
                                       QStringLiteral(".png")));
    // The part before the x: 48x48 gives 48.
    const int size = folder.section(u'x', 0, 0).toInt();
    EXPECT_EQ(icon.size(), QSize(size, size)) << folder.toStdString();
    EXPECT_TRUE(icon.hasAlphaChannel()) << folder.toStdString();
  }
  // The SVG is only searched for its root element, not rendered.
  QFile svg(AppFile("share/icons/hicolor/scalable/apps/%1.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  EXPECT_TRUE(svg.readAll().contains("<svg"));
}

TEST_F(InstallTest, DesktopEntryAndMetainfoPassTheirValidators) {
  // Both validators have to be installed on the machine; RunProgram reports a failure when one
  // cannot be started.
  const testing::ProgramRun desktop = RunProgram(QStringLiteral("desktop-file-validate"),
                                                 {AppFile("share/applications/%1.desktop")});
  EXPECT_EQ(desktop.exitCode, 0) << desktop.out.toStdString() << desktop.err.toStdString();
  const testing::ProgramRun metainfo = RunProgram(
      QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"),
                                       AppFile("share/metainfo/%1.metainfo.xml")});
  EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out.toStdString() << metainfo.err.toStdString();

  QFile entry(AppFile("share/applications/%1.desktop"));
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly | QIODevice::Text));
  const QString text = QString::fromUtf8(entry.readAll());
  // The validators judge the form of the entry, not its values, so these are compared here. The
  // newline at the end of each string makes the value match to its last character. The icon is
  // named without folder or suffix, and the name equals that of the installed icon files, which is
  // how an icon theme finds them.
  for (const char* line :
       {"Exec=kalvora-calc\n", "Name=Kalvora Calc\n", "Name[zh_CN]=Kalvora 回归/拟合计算程序\n",
        "Icon=org.kalvora.KalvoraCalc\n"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
  }
  EXPECT_TRUE(text.contains(QStringLiteral("Categories=Science;Education;")));
}

TEST_F(InstallTest, MetainfoNamesTheProjectsVersionAsItsNewestRelease) {
  QFile metainfo(AppFile("share/metainfo/%1.metainfo.xml"));
  ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
  const QByteArray text = metainfo.readAll();
  // The space after the word keeps the enclosing <releases> element from matching. The first
  // release in the file is taken as the newest.
  const qsizetype first = text.indexOf("<release ");
  ASSERT_GE(first, 0);
  EXPECT_TRUE(text.mid(first).startsWith("<release version=\"" KC_PROJECT_VERSION "\""))
      << text.mid(first, 60).toStdString();
}

TEST_F(InstallTest, ManualPagesAreCompressedAndCarryTheVersion) {
  for (const QString& page : {QStringLiteral("kalvora-calc"), QStringLiteral("kalvora-calc-cli")}) {
    // With -dc the page is unpacked to standard output and the installed file stays as it is.
    const testing::ProgramRun unpacked = RunProgram(
        QStringLiteral("gzip"),
        {QStringLiteral("-dc"), Installed(QStringLiteral("share/man/man1/%1.1.gz").arg(page))});
    ASSERT_EQ(unpacked.exitCode, 0) << page.toStdString();
    EXPECT_TRUE(unpacked.out.contains(QStringLiteral(".TH ") + page.toUpper()))
        << page.toStdString();
    // The closing quote belongs to the search text, so a longer version that merely begins with
    // this one does not match.
    EXPECT_TRUE(unpacked.out.contains(QStringLiteral("\"Kalvora Calc " KC_PROJECT_VERSION "\"")))
        << page.toStdString();
  }
}

TEST_F(InstallTest, TheInstalledCommandLineProgramFits) {
  // The table goes in through standard input. Its three points lie on one line, so x = 10 gives
  // exactly 1 + 2 * 10 = 21.
  const testing::ProgramRun run = RunProgram(Installed(QStringLiteral("bin/kalvora-calc-cli")),
                                             {QStringLiteral("--y-from-x"), QStringLiteral("10")},
                                             "x\ty\n0\t1\n1\t3\n2\t5\n");  // y = 1 + 2x
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out, QStringLiteral("10\t21\n"));
}

// The picture and the report come from a module the program finds where it was installed
// beside it.
TEST_F(InstallTest, TheInstalledCommandLineProgramDrawsItsPictureAndReport) {
  const QString picture = m_prefix.filePath(QStringLiteral("curve.png"));
  const QString report = m_prefix.filePath(QStringLiteral("report.pdf"));
  const testing::ProgramRun run =
      RunProgram(Installed(QStringLiteral("bin/kalvora-calc-cli")),
                 {QStringLiteral("--curve"), QStringLiteral("4pl"), QStringLiteral("--plot"),
                  picture, QStringLiteral("--pdf"), report},
                 "0.1\t0.08\n0.5\t0.2\n1\t0.35\n5\t1.1\n10\t1.6\n50\t2.5\n100\t2.8\n500\t3.05\n");
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  EXPECT_EQ(QImage(picture).size(), QSize(429, 405));
  QFile pdf(report);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

// Whether the process has a handler for SIGTERM, from /proc/<pid>/status: its handlers are
// installed once the window exists.
bool CatchesTerminationSignal(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  // False also covers a process that has already ended and has no status file; the caller then
  // goes on waiting until its time runs out.
  if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    bool ok = false;
    // The seven characters of the label are skipped, and the rest is a hexadecimal mask.
    const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
    // Signal n is bit n - 1 of the mask: SIGTERM is 15 on Linux, so bit 14, the value 0x4000, has
    // to be set.
    return ok && (caught >> (SIGTERM - 1) & 1) != 0;
  }
  return false;
}

TEST_F(InstallTest, TheInstalledWindowStartsAndKeepsItsSettingsInTheUsersFolder) {
  // Declared before the process, so it is destroyed after it: if an assertion ends the test early,
  // QProcess first kills the window and only then is its home folder removed.
  QTemporaryDir home;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("HOME"), home.path());
  // Together with HOME this keeps the run away from the real settings of whoever runs the tests,
  // and makes it start without a settings file.
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  // RunProgram would wait for the end of the program, but this one has to be observed and
  // signalled while it runs.
  QProcess window;
  window.setProcessEnvironment(environment);
  window.start(Installed(QStringLiteral("bin/kalvora-calc")), {});
  ASSERT_TRUE(window.waitForStarted());
  // Before its handler is installed, SIGTERM would kill the program at once, and the exit would
  // not count as normal. Waiting for the handler therefore has to come before terminate().
  ASSERT_TRUE(
      QTest::qWaitFor([&window] { return CatchesTerminationSignal(window.processId()); }, 60000))
      << window.readAllStandardError().toStdString();
  EXPECT_EQ(window.state(), QProcess::Running);
  window.terminate();  // SIGTERM, as at logout: the window closes as by its close button
  ASSERT_TRUE(window.waitForFinished(60000));
  EXPECT_EQ(window.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(window.exitCode(), 0) << window.readAllStandardError().toStdString();

  const QString userFile = home.filePath(QStringLiteral("config/Kalvora Calc/") +
                                         QLatin1String(core::kPreferencesFileName));
  // Existence is asserted first, as comparing the contents with the defaults says something only
  // about a file that was written.
  ASSERT_TRUE(QFileInfo::exists(userFile));
  const core::Preferences written = core::LoadPreferences(userFile);
  EXPECT_EQ(written, core::Preferences{});  // a fresh file with the defaults
  // The temporary prefix belongs to the user running the test, so the file is absent from bin by
  // the program's choice and not because writing was refused.
  EXPECT_FALSE(QFileInfo::exists(Installed(QStringLiteral("bin/")) +
                                 QLatin1String(core::kPreferencesFileName)));
}

}  // namespace
}  // namespace install
