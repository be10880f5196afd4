// The commands of the results window's menu 文件(&F): 打开(&O)… Ctrl+O, 保存(&S) Ctrl+S,
// 另存为(&A)…, 最近打开的文件, 导出PDF报告(&E)…, 打印(&P)… Ctrl+P; the main window takes the
// actions of Ctrl+O and Ctrl+S too, without a menu. Each command is also a function without its
// dialog, and the dialogs are replaceable, so that tests run them as a user would. Everything
// goes to the work file in use (workbench::WorkDocument) and the controller.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPrinter>
#include <QString>
#include <functional>

#include "workbench/controller/controller.h"
#include "workbench/work_file/work_document.h"

namespace ui {

class WorkFileCommands : public QObject {
  Q_OBJECT

 public:
  // The controller and the document outlive the commands; dialogs open over owner.
  WorkFileCommands(workbench::Controller& controller,
                   workbench::WorkDocument& document,
                   QWidget* owner);

  workbench::WorkDocument& Document() { return m_document; }

  QAction* OpenAction;
  QAction* SaveAction;
  QAction* SaveAsAction;
  QMenu* RecentMenu;  // filled from the controller's recent files each time it opens
  QAction* ExportPdfAction;
  QAction* PrintAction;
  // 文件(&F), holding them all, for a menu bar.
  QMenu* FileMenu;

  // The commands without their dialogs: false when nothing was done (a message said why).
  bool OpenFile(const QString& path);
  bool Save();  // to the work file in use, else as a new one (AskSavePath)
  bool SaveAs(const QString& path);
  bool ExportPdf(const QString& path);
  bool Print(QPrinter& printer);
  // Before the program closes: with unsaved changes of a work file in use, 保存 / 不保存 / 取消.
  // True when the close may go on.
  bool MayClose();

  // The dialogs: a file to open or to save to (empty: cancelled), and the printer's (false:
  // cancelled). Tests replace them.
  std::function<QString()> AskOpenPath;
  std::function<QString(const QString& caption, const QString& suggested, const QString& filter)>
      AskSavePath;
  std::function<bool(QPrinter& printer)> AskPrinter;

 private:
  void FillRecentMenu();
  // Data in the table but no work file in use: the user agrees that the file replaces them.
  bool MayReplaceData();
  // The report needs a fit; false after a message without one.
  bool HasReport();
  QString Folder() const;

  workbench::Controller& m_controller;
  workbench::WorkDocument& m_document;
  QWidget* m_owner;
};

}  // namespace ui
