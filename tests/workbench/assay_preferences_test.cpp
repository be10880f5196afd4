// The results window's section of the settings file: read with defaults for what is missing or
// out of range, written in place only when the settings differ from the file's, so that a file
// whose owner never changed them keeps every byte.
#include "workbench/assay_preferences.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace workbench {
namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(content);
}

TEST(AssayPreferencesTest, ReadsTheSectionWithDefaultsForWhatIsMissingOrOutOfRange) {
  const AssayPreferences read = ReadAssayPreferences(core::IniDocument(
      "[Editor]\nDecimals=3\n[assay]\nweighting = 1/Y2\nReLimit=15.5\nReLimitEdge=0\n"
      "PassFraction=120\nMinLevels=4.5\nCvLimit=abc\n"));
  EXPECT_EQ(read.Weight, core::Weighting::InverseY2);
  EXPECT_EQ(read.Limits.ReLimit, 15.5);
  EXPECT_EQ(read.Limits.ReLimitEdge, 25);  // 0 is no limit
  EXPECT_EQ(read.Limits.PassFraction, 75);
  EXPECT_EQ(read.Limits.MinLevels, 6);
  EXPECT_EQ(read.Limits.CvLimit, 20);
  EXPECT_EQ(ReadAssayPreferences(core::IniDocument("[Assay]\nWeighting=1/z\n")).Weight,
            core::Weighting::None);
}

TEST(AssayPreferencesTest, WritesOnlyWhatDiffersAndKeepsEveryOtherLine) {
  const QByteArray original = "; mine\r\n[Image]\r\nXPlotGrid=0\r\n[Assay]\r\nWeighting = 1/x\r\n";
  core::IniDocument unchanged(original);
  AssayPreferences same;
  same.Weight = core::Weighting::InverseX;
  WriteAssayPreferences(same, unchanged);
  EXPECT_EQ(unchanged.Content(), original);

  core::IniDocument changed(original);
  AssayPreferences edited = same;
  edited.Limits.CvLimit = 12.5;
  edited.Limits.MinLevels = 5;
  WriteAssayPreferences(edited, changed);
  EXPECT_EQ(changed.Content(),
            "; mine\r\n[Image]\r\nXPlotGrid=0\r\n[Assay]\r\nWeighting=1/x\r\nReLimit=20\r\n"
            "ReLimitEdge=25\r\nPassFraction=75\r\nMinLevels=5\r\nCvLimit=12.5\r\n");
  EXPECT_EQ(ReadAssayPreferences(changed), edited);
}

TEST(AssayPreferencesTest, TheDigitsReadWithinTheirRangeAndAreWrittenWhenTheyChange) {
  EXPECT_EQ(ReadAssayPreferences(core::IniDocument("[Assay]\nSignificantDigits=4\n")).Digits, 4);
  for (const char* text : {"1", "16", "5.5", "x"}) {
    EXPECT_EQ(ReadAssayPreferences(
                  core::IniDocument(QByteArray("[Assay]\nSignificantDigits=") + text + "\n"))
                  .Digits,
              kDefaultDigits)
        << text;
  }
  const QByteArray original = "[Assay]\nWeighting=1/y\n";
  AssayPreferences preferences = ReadAssayPreferences(core::IniDocument(original));
  core::IniDocument same(original);
  WriteAssayPreferences(preferences, same);
  EXPECT_EQ(same.Content(), original);
  preferences.Digits = 8;
  core::IniDocument changed(original);
  WriteAssayPreferences(preferences, changed);
  EXPECT_EQ(changed.Content(), original + "SignificantDigits=8\n");
}

// One line per window and screen size; a line that is not a place is no place, and a place
// already held is not written again.
TEST(AssayPreferencesTest, WindowPlacesReadBackByScreenAndAreWrittenOnlyWhenTheyChange) {
  const QByteArray original =
      "[Assay]\nResultsWindow.1366x768=1300,690;200,340;700,560\nPlateDialog.1920x1080=x\n"
      "ResultsWindow.1920x1080=1300,900\n";
  const AssayPreferences read = ReadAssayPreferences(core::IniDocument(original));
  ASSERT_EQ(read.Places.size(), 2u);
  const WindowPlace laptop{QSize(1300, 690), {{200, 340}, {700, 560}}};
  EXPECT_EQ(read.Places.at(QStringLiteral("ResultsWindow.1366x768")), laptop);
  EXPECT_EQ(read.Places.at(QStringLiteral("ResultsWindow.1920x1080")).Size, QSize(1300, 900));

  core::IniDocument same(original);
  WriteAssayPreferences(read, same);
  EXPECT_EQ(same.Content(), original);

  AssayPreferences moved = read;
  moved.Places[QStringLiteral("PlateDialog.1366x768")] = {QSize(1000, 690), {}};
  core::IniDocument changed(original);
  WriteAssayPreferences(moved, changed);
  EXPECT_EQ(changed.Content(), original + "PlateDialog.1366x768=1000,690\n");
  EXPECT_EQ(ReadAssayPreferences(changed).Places, moved.Places);
}

TEST(AssayPreferencesTest, TheLayoutFileIsWrittenAloneWhenItChangesAndReadsBackAsItWas) {
  const QByteArray original = "[Assay]\nWeighting=1/y\nPlateLayoutFile=/lab/old.txt\n";
  AssayPreferences held = ReadAssayPreferences(core::IniDocument(original));
  EXPECT_EQ(held.PlateLayoutFile, u"/lab/old.txt");
  core::IniDocument unchanged(original);
  WriteAssayPreferences(held, unchanged);
  EXPECT_EQ(unchanged.Content(), original);

  for (const QString& path : {QStringLiteral("/实验室/ELISA 布局.txt"),
                              QStringLiteral(" 'quoted' name.txt "), QStringLiteral("\"a\".txt")}) {
    core::IniDocument changed(original);
    AssayPreferences edited = held;
    edited.PlateLayoutFile = path;
    WriteAssayPreferences(edited, changed);
    // Only the path's line changes: the limits are not written for it.
    EXPECT_TRUE(changed.Content().startsWith("[Assay]\nWeighting=1/y\nPlateLayoutFile="));
    EXPECT_EQ(changed.Content().count('\n'), 3);
    EXPECT_EQ(ReadAssayPreferences(changed), edited) << path.toStdString();
  }

  core::IniDocument fresh("[Editor]\r\nDecimals=3\r\n");
  AssayPreferences layoutOnly;
  layoutOnly.PlateLayoutFile = QStringLiteral("C:\\lab\\layout.txt");
  WriteAssayPreferences(layoutOnly, fresh);
  EXPECT_EQ(fresh.Content(),
            "[Editor]\r\nDecimals=3\r\n\r\n[Assay]\r\nPlateLayoutFile=C:\\lab\\layout.txt\r\n");
}

TEST(AssayPreferencesTest, TheUnitAndTheRecentFilesAreWrittenWhenTheyChange) {
  const QByteArray original = "[Assay]\nWeighting=1/y\n";
  AssayPreferences edited = ReadAssayPreferences(core::IniDocument(original));
  EXPECT_TRUE(edited.Unit.isEmpty());
  EXPECT_TRUE(edited.RecentFiles.isEmpty());
  edited.Unit = QStringLiteral("µg/mL");
  edited.RecentFiles = {QStringLiteral("/lab/b.kcalc"), QStringLiteral("/lab/a.kcalc")};
  core::IniDocument changed(original);
  WriteAssayPreferences(edited, changed);
  EXPECT_EQ(changed.Content(),
            "[Assay]\nWeighting=1/y\nConcentrationUnit=\xC2\xB5g/mL\nRecentFile1=/lab/b.kcalc\n"
            "RecentFile2=/lab/a.kcalc\n");
  EXPECT_EQ(ReadAssayPreferences(changed), edited);

  // A file dropped from the list leaves its key empty; an empty key is no file.
  AssayPreferences fewer = edited;
  fewer.RecentFiles = {QStringLiteral("/lab/a.kcalc")};
  WriteAssayPreferences(fewer, changed);
  EXPECT_TRUE(changed.Content().endsWith("RecentFile1=/lab/a.kcalc\nRecentFile2=\n"));
  EXPECT_EQ(ReadAssayPreferences(changed), fewer);
  const QByteArray before = changed.Content();
  WriteAssayPreferences(fewer, changed);
  EXPECT_EQ(changed.Content(), before);
}

class AssayPreferencesFileTest : public ::testing::Test {
 protected:
  QString Path() const { return QDir(m_dir.path()).filePath(QStringLiteral("Preference.ini")); }
  core::PreferencesLocation Location() const { return {Path(), Path()}; }
  QTemporaryDir m_dir;
};

TEST_F(AssayPreferencesFileTest, AFileOfDefaultsIsWrittenAsBeforeAndAChangeAddsTheSection) {
  const core::Preferences settings;
  ASSERT_TRUE(StorePreferences(settings, AssayPreferences{}, Location()));
  const QByteArray fresh = ReadAll(Path());
  // The same bytes as the program without the window writes.
  const QString without = QDir(m_dir.path()).filePath(QStringLiteral("without.ini"));
  ASSERT_TRUE(core::StorePreferences(settings, without));
  EXPECT_EQ(fresh, ReadAll(without));
  EXPECT_FALSE(fresh.contains("Assay"));

  AssayPreferences chosen;
  chosen.Weight = core::Weighting::InverseY;
  ASSERT_TRUE(StorePreferences(settings, chosen, Location()));
  EXPECT_TRUE(ReadAll(Path()).startsWith(fresh));
  EXPECT_EQ(LoadAssayPreferences(Location(), true), chosen);
  EXPECT_EQ(LoadAssayPreferences(Location(), false), AssayPreferences{});
}

TEST_F(AssayPreferencesFileTest, SaveSettingsOffLeavesTheSectionAsItIs) {
  Write(Path(),
        "[Application]\r\nReadSettings=1\r\nSaveSettings=0\r\n[Assay]\r\nWeighting=1/x2\r\n");
  const QByteArray before = ReadAll(Path());
  core::Preferences settings = core::LoadPreferences(Path());
  ASSERT_FALSE(settings.SaveSettings);
  ASSERT_TRUE(StorePreferences(settings, AssayPreferences{}, Location()));
  EXPECT_EQ(ReadAll(Path()), before);
}

}  // namespace
}  // namespace workbench
