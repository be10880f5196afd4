// The work file in use behind the windows: saved and opened again it gives the same results; a
// file that cannot be read changes nothing; a failed write keeps the old file; the title follows
// the changes; and the recovery copy holds the work of a run that did not close.
#include "workbench/work_file/work_document.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QTemporaryDir>
#include <csignal>

#include "catalogue/models.h"
#include "core/bench_table.h"
#include "core/files/atomic_file.h"
#include "core/recording_message_boxes.h"

namespace workbench {
namespace {

constexpr int kFourPlItem = 5;

class WorkDocumentTest : public ::testing::Test {
 protected:
  WorkDocumentTest()
      : controller(core::PreferencesLocation{Path("Preference.ini"), Path("Preference.ini")},
                   boxes),
        document(controller) {}
  ~WorkDocumentTest() override { catalogue::ModelsStateInstance() = {}; }

  QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

  // The bench's 4PL plate fitted with 1/Y², samples and limits set.
  void FitFourPl() {
    const core::DataTable table =
        core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
    controller.TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
    controller.ChooseCurveItem(kFourPlItem);
    controller.SetWeighting(core::Weighting::InverseY2);
    controller.SetWells({{QStringLiteral("P01"), 0.52, 1},
                         {QStringLiteral("P01"), 0.55, 1},
                         {QStringLiteral("P02"), 1.93, 10},
                         {QStringLiteral("QLow"), 0.2, 1}});
    controller.SetQcNominals({{QStringLiteral("QLow"), 15}});
    assay::AssaySettings limits;
    limits.ReLimit = 15;
    controller.SetLimits(limits);
    controller.SetUnit(QStringLiteral("ng/mL"));
    ASSERT_FALSE(controller.Regress());
    ASSERT_TRUE(controller.Assay().HasFit());
  }

  QByteArray Bytes(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  core::testing::RecordingMessageBoxes boxes;
  Controller controller;
  WorkDocument document;
};

TEST_F(WorkDocumentTest, ASavedRunOpensAgainWithTheSameResults) {
  FitFourPl();
  controller.AddListEntries(QString());  // nothing: the view is not a list
  const QString saved = document.CurrentResults();
  const QString path = Path("run.kcalc");
  ASSERT_TRUE(document.SaveAs(path));
  EXPECT_EQ(document.Path(), path);
  EXPECT_FALSE(document.Modified());
  EXPECT_EQ(controller.RecentFiles(), QStringList{path});

  // Another state in between: nothing of it may survive the open.
  controller.TableModel().Modify([](core::DataTable& table) { table.ClearData(); });
  controller.SetWells({});
  controller.SetUnit(QString());
  controller.Apply(WorkState{});
  ASSERT_FALSE(controller.Assay().HasFit());

  const WorkDocument::Opened opened = document.Open(path);
  ASSERT_TRUE(opened.Ok);
  EXPECT_FALSE(opened.Question);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front().text.toStdString();
  ASSERT_TRUE(controller.Assay().HasFit());
  EXPECT_EQ(controller.State().ViewMode, core::View::Curve);
  EXPECT_EQ(controller.Assay().Unit(), QStringLiteral("ng/mL"));
  EXPECT_EQ(controller.Assay().Limits().ReLimit, 15);
  EXPECT_EQ(controller.Assay().Wells().size(), 4u);
  ASSERT_TRUE(controller.Assay().Qcs());
  EXPECT_EQ(controller.State().Inputs.Weight, core::Weighting::InverseY2);
  EXPECT_EQ(document.CurrentResults(), saved);
  EXPECT_FALSE(document.Modified());
}

// The initial parameters the user typed (Shift+Alt on Regress) go with the file: opened again,
// the fit takes them without asking.
TEST_F(WorkDocumentTest, TheInitialParametersGivenAreKeptAndTakenAgain) {
  const core::DataTable table =
      core::testing::TableOf(core::testing::BenchRows("elisa4pl_2fold_dup.tsv"));
  controller.TableModel().Modify([&table](core::DataTable& shown) { shown = table; });
  controller.ChooseCurveItem(kFourPlItem);
  controller.PressRegressButton({false, true, true});
  ASSERT_TRUE(controller.Regress());
  const std::optional<catalogue::InitialParamsQuestion> all =
      controller.AnswerInitialParams(std::vector<double>{3.3, 0.01});
  ASSERT_TRUE(all);
  std::vector<double> typed = all->Values;
  typed[2] = 200;  // C
  ASSERT_FALSE(controller.AnswerInitialParams(typed));
  ASSERT_TRUE(controller.Assay().HasFit());
  const QString results = document.CurrentResults();
  ASSERT_TRUE(document.SaveAs(Path("asked.kcalc")));
  EXPECT_TRUE(Bytes(Path("asked.kcalc")).contains("\"initialParams\": [\n      [3.3, 0.01],\n"));

  Controller next(core::PreferencesLocation{Path("Preference.ini"), Path("Preference.ini")}, boxes);
  WorkDocument opened(next);
  const WorkDocument::Opened open = opened.Open(Path("asked.kcalc"));
  ASSERT_TRUE(open.Ok);
  EXPECT_FALSE(open.Question);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(opened.CurrentResults(), results);
  EXPECT_EQ(next.State().InitialParams, controller.State().InitialParams);
}

TEST_F(WorkDocumentTest, ResultsThatComeOutOtherwiseAreSaidInOneLine) {
  FitFourPl();
  const QString path = Path("run.kcalc");
  ASSERT_TRUE(document.SaveAs(path));
  QByteArray text = Bytes(path);
  // What another version might have computed: another r².
  const qsizetype at = text.indexOf("\"rSquared\": ") + 12;
  text.insert(at, "0.5");
  text.remove(at + 3, text.indexOf(',', at + 3) - at - 3);
  ASSERT_TRUE(core::WriteFileAtomically(path, text).Ok());

  ASSERT_TRUE(document.Open(path).Ok);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("重新计算的结果与文件中保存的结果")))
      << boxes.shown[0].text.toStdString();
  EXPECT_FALSE(boxes.shown[0].text.contains(u'\n'));
  EXPECT_TRUE(controller.Assay().HasFit());
}

TEST_F(WorkDocumentTest, AFileThatCannotBeReadChangesNothing) {
  FitFourPl();
  ASSERT_TRUE(document.SaveAs(Path("run.kcalc")));
  const QByteArray before = WorkStateKey(controller.Current());
  const QString results = document.CurrentResults();
  const QByteArray good = Bytes(Path("run.kcalc"));
  ASSERT_TRUE(core::WriteFileAtomically(Path("cut.kcalc"), good.left(good.size() - 40)).Ok());
  ASSERT_TRUE(core::WriteFileAtomically(Path("other.json"), "{\"format\": \"prism\"}").Ok());

  for (const char* name : {"cut.kcalc", "other.json", "missing.kcalc"}) {
    SCOPED_TRACE(name);
    boxes.shown.clear();
    EXPECT_FALSE(document.Open(Path(name)).Ok);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].icon, core::MessageIcon::Error);
    EXPECT_TRUE(boxes.shown[0].text.contains(QString::fromLatin1(name)));
    EXPECT_EQ(WorkStateKey(controller.Current()), before);
    EXPECT_EQ(document.CurrentResults(), results);
    EXPECT_EQ(document.Path(), Path("run.kcalc"));
  }
}

// The process may not write beyond `bytes` while the object lives: a disk that fills up (works
// as root too, where permissions stop nothing).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &m_old);
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }

 private:
  rlimit m_old{};
  void (*m_handler)(int) = nullptr;
};

TEST_F(WorkDocumentTest, AFailedWriteKeepsTheOldFile) {
  FitFourPl();
  const QString path = Path("run.kcalc");
  ASSERT_TRUE(document.SaveAs(path));
  const QByteArray old = Bytes(path);
  controller.SetUnit(QStringLiteral("IU/mL"));
  {
    const FileSizeLimit full(old.size() / 2);
    EXPECT_FALSE(document.Save());
  }
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_TRUE(boxes.shown[0].text.startsWith(QStringLiteral("无法保存工作文件 ")));
  EXPECT_EQ(Bytes(path), old);
  EXPECT_TRUE(document.Modified());
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("run.kcalc")}));  // no temporary file left behind

  // A folder that is a file: nothing can be made there.
  EXPECT_FALSE(document.SaveAs(path + QStringLiteral("/inside.kcalc")));
  EXPECT_EQ(document.Path(), path);
}

TEST_F(WorkDocumentTest, TheTitleNamesTheFileAndMarksAChange) {
  EXPECT_EQ(document.Title(QStringLiteral("检测结果")), QStringLiteral("检测结果"));
  FitFourPl();
  int titles = 0;
  QObject::connect(&document, &WorkDocument::TitleChanged, [&titles] { ++titles; });
  ASSERT_TRUE(document.SaveAs(Path("run.kcalc")));
  EXPECT_EQ(document.Title(QStringLiteral("检测结果")), QStringLiteral("run.kcalc - 检测结果"));
  controller.SetUnit(QStringLiteral("IU/mL"));
  EXPECT_TRUE(document.Modified());
  EXPECT_EQ(document.Title(QStringLiteral("检测结果")), QStringLiteral("run.kcalc* - 检测结果"));
  controller.SetUnit(QStringLiteral("ng/mL"));  // back as saved
  EXPECT_FALSE(document.Modified());
  EXPECT_GE(titles, 3);
}

TEST_F(WorkDocumentTest, TheRecoveryCopyHoldsTheWorkOfARunThatDidNotClose) {
  const QString folder = Path("recovery");
  auto copies = std::make_unique<RecoveryCopies>(folder);
  EXPECT_TRUE(copies->Orphans().isEmpty());
  document.KeepRecoveryCopies(copies.get());
  FitFourPl();
  ASSERT_TRUE(document.SaveAs(Path("run.kcalc")));
  controller.SetUnit(QStringLiteral("IU/mL"));  // unsaved
  ASSERT_TRUE(QFileInfo::exists(copies->CopyPath()));
  const QString results = document.CurrentResults();

  // The run ends without closing: its copy stays. A copy of this process's own is never an
  // orphan, so the crashed run's copy is moved to a name no running program holds.
  const QString crashed = QDir(folder).filePath(QStringLiteral("recovery-999999999.kcalc"));
  ASSERT_TRUE(QFile::rename(copies->CopyPath(), crashed));
  document.KeepRecoveryCopies(nullptr);
  copies.reset();

  Controller next(core::PreferencesLocation{Path("Preference.ini"), Path("Preference.ini")}, boxes);
  WorkDocument restored(next);
  RecoveryCopies nextCopies(folder);
  ASSERT_EQ(nextCopies.Orphans(), QStringList{crashed});
  ASSERT_TRUE(restored.Restore(crashed).Ok);
  RecoveryCopies::Discard(crashed);
  EXPECT_TRUE(nextCopies.Orphans().isEmpty());
  EXPECT_EQ(next.Assay().Unit(), QStringLiteral("IU/mL"));
  EXPECT_EQ(restored.CurrentResults(), results);
  EXPECT_EQ(restored.Path(), Path("run.kcalc"));
  EXPECT_TRUE(restored.Modified());
  EXPECT_FALSE(restored.CurrentText().contains("recoveredFrom"));

  nextCopies.Remove();  // the clean close
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace workbench
