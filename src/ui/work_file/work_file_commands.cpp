#include "ui/work_file/work_file_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>

#include "core/files/atomic_file.h"
#include "core/table/data_table.h"
#include "ui/main/param_form.h"
#include "workbench/report/report_input.h"
#include "workbench/report/report_pages.h"

namespace ui {

namespace {

const QString kWorkFileFilter = QStringLiteral("Kalvora 工作文件 (*.kcalc);;所有文件 (*)");

QAction* NewAction(QObject* parent,
                   const char* name,
                   const QString& caption,
                   const QKeySequence& keys = {}) {
  auto* action = new QAction(caption, parent);
  action->setObjectName(QString::fromLatin1(name));
  action->setShortcut(keys);
  return action;
}

QString WithSuffix(const QString& path, const QString& suffix) {
  return QFileInfo(path).suffix().isEmpty() ? path + u'.' + suffix : path;
}

core::Message UnsavedQuestion(const QString& path) {
  core::Message question;
  question.caption = QStringLiteral("保存工作文件");
  question.text =
      QStringLiteral("工作文件 %1 有未保存的更改. 是否保存?").arg(QFileInfo(path).fileName());
  question.icon = core::MessageIcon::Question;
  question.buttons = core::MessageButtons::SaveDiscardCancel;
  return question;
}

}  // namespace

WorkFileCommands::WorkFileCommands(workbench::Controller& controller,
                                   workbench::WorkDocument& document,
                                   QWidget* owner)
    : QObject(owner), m_controller(controller), m_document(document), m_owner(owner) {
  OpenAction = NewAction(this, "OpenAction", QStringLiteral("打开(&O)..."), QKeySequence::Open);
  SaveAction = NewAction(this, "SaveAction", QStringLiteral("保存(&S)"), QKeySequence::Save);
  SaveAsAction = NewAction(this, "SaveAsAction", QStringLiteral("另存为(&A)..."));
  ExportPdfAction = NewAction(this, "ExportPdfAction", QStringLiteral("导出PDF报告(&E)..."));
  PrintAction = NewAction(this, "PrintAction", QStringLiteral("打印(&P)..."), QKeySequence::Print);
  FileMenu = new QMenu(QStringLiteral("文件(&F)"), owner);
  FileMenu->setObjectName(QStringLiteral("FileMenu"));
  RecentMenu = new QMenu(QStringLiteral("最近打开的文件"), FileMenu);
  RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
  FileMenu->addAction(OpenAction);
  FileMenu->addAction(SaveAction);
  FileMenu->addAction(SaveAsAction);
  FileMenu->addMenu(RecentMenu);
  FileMenu->addSeparator();
  FileMenu->addAction(ExportPdfAction);
  FileMenu->addAction(PrintAction);
  connect(RecentMenu, &QMenu::aboutToShow, this, &WorkFileCommands::FillRecentMenu);

  AskOpenPath = [this] {
    return QFileDialog::getOpenFileName(m_owner, QStringLiteral("打开工作文件"), Folder(),
                                        kWorkFileFilter);
  };
  AskSavePath = [this](const QString& caption, const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(m_owner, caption, QDir(Folder()).filePath(suggested),
                                        filter);
  };
  AskPrinter = [this](QPrinter& printer) {
    QPrintDialog dialog(&printer, m_owner);
    return dialog.exec() == QDialog::Accepted;
  };

  connect(OpenAction, &QAction::triggered, this, [this] {
    if (const QString path = AskOpenPath(); !path.isEmpty()) OpenFile(path);
  });
  connect(SaveAction, &QAction::triggered, this, &WorkFileCommands::Save);
  connect(SaveAsAction, &QAction::triggered, this, [this] {
    const QString path =
        AskSavePath(QStringLiteral("另存为"), QStringLiteral("检测.kcalc"), kWorkFileFilter);
    if (!path.isEmpty()) SaveAs(WithSuffix(path, QStringLiteral("kcalc")));
  });
  connect(ExportPdfAction, &QAction::triggered, this, [this] {
    if (!HasReport()) return;
    const QString path = AskSavePath(QStringLiteral("导出PDF报告"), QStringLiteral("检测报告.pdf"),
                                     QStringLiteral("PDF 文件 (*.pdf)"));
    if (!path.isEmpty()) ExportPdf(WithSuffix(path, QStringLiteral("pdf")));
  });
  connect(PrintAction, &QAction::triggered, this, [this] {
    if (!HasReport()) return;
    QPrinter printer(QPrinter::HighResolution);
    if (AskPrinter(printer)) Print(printer);
  });
}

QString WorkFileCommands::Folder() const {
  const QString& current = m_document.Path();
  if (!current.isEmpty()) return QFileInfo(current).absolutePath();
  const QStringList& recent = m_controller.RecentFiles();
  return recent.isEmpty() ? QString() : QFileInfo(recent.front()).absolutePath();
}

void WorkFileCommands::FillRecentMenu() {
  RecentMenu->clear();
  const QStringList& recent = m_controller.RecentFiles();
  if (recent.isEmpty()) {
    RecentMenu->addAction(QStringLiteral("(无)"))->setEnabled(false);
    return;
  }
  for (qsizetype i = 0; i < recent.size(); ++i) {
    const QString path = recent[i];
    QAction* action =
        RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()),
                              this, [this, path] { OpenFile(path); });
    action->setToolTip(QDir::toNativeSeparators(path));
    action->setStatusTip(QDir::toNativeSeparators(path));
  }
}

bool WorkFileCommands::OpenFile(const QString& path) {
  if (!MayClose() || !MayReplaceData()) return false;
  const workbench::WorkDocument::Opened opened = m_document.Open(path);
  if (!opened.Ok) {
    if (!QFileInfo::exists(path)) {
      QStringList recent = m_controller.RecentFiles();
      recent.removeAll(path);
      m_controller.SetRecentFiles(recent);
    }
    return false;
  }
  AnswerInitialParams(m_controller, opened.Question, m_owner);
  return true;
}

bool WorkFileCommands::Save() {
  if (!m_document.Path().isEmpty()) return m_document.Save();
  const QString path =
      AskSavePath(QStringLiteral("保存工作文件"), QStringLiteral("检测.kcalc"), kWorkFileFilter);
  return !path.isEmpty() && SaveAs(WithSuffix(path, QStringLiteral("kcalc")));
}

bool WorkFileCommands::SaveAs(const QString& path) { return m_document.SaveAs(path); }

bool WorkFileCommands::HasReport() {
  if (m_controller.Assay().HasFit()) return true;
  m_controller.Boxes().Show(
      core::ErrorMessage(QStringLiteral("尚无拟合结果: 请先回归, 然后再导出或打印报告.")));
  return false;
}

bool WorkFileCommands::ExportPdf(const QString& path) {
  if (!HasReport()) return false;
  const workbench::ReportInput input = workbench::SessionReport(
      m_controller.Assay(), workbench::HeaderFor(m_document.Path(), m_document.Modified()),
      m_controller.Digits());
  const QString reason = core::WriteFileAtomically(path, workbench::ReportPdf(input)).Reason;
  if (reason.isEmpty()) return true;
  m_controller.Boxes().Show(core::ErrorMessage(
      QStringLiteral("无法写入报告 %1: %2").arg(QDir::toNativeSeparators(path), reason)));
  return false;
}

bool WorkFileCommands::Print(QPrinter& printer) {
  if (!HasReport()) return false;
  workbench::PaintReport(
      printer,
      workbench::SessionReport(m_controller.Assay(),
                               workbench::HeaderFor(m_document.Path(), m_document.Modified()),
                               m_controller.Digits()));
  return true;
}

bool WorkFileCommands::MayReplaceData() {
  if (!m_document.Path().isEmpty() || core::LastUsedRow(m_controller.Table()) == 0) return true;
  core::Message question;
  question.caption = QStringLiteral("打开工作文件");
  question.text =
      QStringLiteral("打开工作文件将替换主窗口数据表和检测结果窗口中的全部内容. 是否继续?");
  question.icon = core::MessageIcon::Question;
  question.buttons = core::MessageButtons::YesNo;
  return m_controller.Boxes().Show(question) == core::MessageAnswer::Yes;
}

bool WorkFileCommands::MayClose() {
  if (m_document.Path().isEmpty() || !m_document.Modified()) return true;
  switch (m_controller.Boxes().Show(UnsavedQuestion(m_document.Path()))) {
    case core::MessageAnswer::Save:
      return m_document.Save();
    case core::MessageAnswer::Discard:
      return true;
    default:
      return false;
  }
}

}  // namespace ui
