// The main window: the inputs of a calculation and the command buttons on the left, one of five
// views on the right (data table, curve, X-from-Y list, Y-from-X list, report). The state, the
// table and the commands that change them are the controller's (workbench::Controller), which
// the window owns: the handlers hand the widgets' inputs to it and show what it holds.
#pragma once

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "core/app_state.h"
#include "core/curve/list_entries.h"
#include "core/message_boxes.h"
#include "core/settings/preferences_file.h"
#include "core/table/data_table_model.h"
#include "ui/app/help_window.h"
#include "ui/app/widget_message_boxes.h"
#include "ui/main/data_grid.h"
#include "ui/work_file/work_file_commands.h"
#include "workbench/controller/controller.h"
#include "workbench/work_file/recovery_copies.h"
#include "workbench/work_file/work_document.h"

namespace ui {

class AssayWindow;

class TMainForm : public QWidget {
  Q_OBJECT

 public:
  // The settings file is the one beside the executable (or the per-user one, see
  // core::DefaultPreferencesLocation); tests name their own.
  explicit TMainForm(QWidget* parent = nullptr);
  explicit TMainForm(const core::PreferencesLocation& preferencesFile, QWidget* parent = nullptr);
  ~TMainForm() override;

  workbench::Controller& Controller() { return m_controller; }
  // The work file in use, and the commands of the results window's 文件 menu (Ctrl+O and
  // Ctrl+S work here too).
  workbench::WorkDocument& Document() { return m_document; }
  WorkFileCommands& FileCommands() { return *m_fileCommands; }
  // From now on the work in progress is kept as a recovery copy in folder (the per-user data
  // folder; tests name their own); a copy a run left that ended without closing is offered
  // first. The clean close removes this run's copy.
  void KeepRecoveryCopies(const QString& folder);
  const core::AppState& State() const { return m_controller.State(); }
  core::DataTableModel& TableModel() { return m_controller.TableModel(); }
  const core::DataTable& Table() const { return m_controller.Table(); }
  // Messages go to `boxes` from now on (tests install a recorder); nullptr restores the
  // window's own message boxes. The caller keeps ownership.
  void SetMessageBoxes(core::MessageBoxes* boxes);
  // The folder in which the help page is looked for (core::FindHelpPage): the executable's,
  // unless a test names another.
  void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
  // The help window, once the help command has opened it.
  HelpWindow* Help() const { return m_helpWindow; }

  void UpdateView();
  // Paints the curve view anew into Image1.
  void DrawCurve();

  // Commands and event handlers.
  void Button1Click();  // Regress, also MenuRegress
  void Button1MouseDown(Qt::KeyboardModifiers modifiers);
  void ComboBox1Change(int item);
  void Button2Click();
  void Button3Click();
  void Button4Click();   // copy, by view
  void Button5Click();   // help
  void Button6Click();   // quit
  void Button7Click();   // compute the entries typed into Edit1
  void Button8Click();   // the regression report
  void Button9Click();   // clear, by view
  void Button10Click();  // paste from the clipboard
  void PasteClipboard(const QString& text);
  void Panel1MouseDown(Qt::KeyboardModifiers modifiers);
  void MenuInsertClick();
  void MenuDeleteClick();
  void MenuInsertLineClick();
  void MenuDelLineClick();
  void MenuSwapXYClick();
  void StringGrid1HeadingClick(int row);
  void MenuExcludeClick();  // the exclusion mark of the current row, as a click on its heading
  // Ctrl+Z and Ctrl+Shift+Z in the table, and their entries in its context menu.
  void UndoTableEdit();
  void RedoTableEdit();
  void PopupMenu1Popup();
  void MenuEditorPropertyClick();
  void MenuImagePropertyClick();
  void MenuAssayResultsClick();  // opens the results window
  bool FormCloseQuery();
  void FormClose();

  // Left panel.
  QWidget* Panel1;
  QLabel* Label1;
  QComboBox* ComboBox1;
  QCheckBox* CheckBox1;
  QCheckBox* CheckBox2;
  QFrame* Bevel4;
  QCheckBox* CheckBox3;
  QLineEdit* Edit4;
  QFrame* Bevel1;
  QLabel* Label2;
  QLabel* Label3;
  QComboBox* ComboBox2;
  QComboBox* ComboBox3;
  QLabel* Label5;
  QLineEdit* Edit2;
  QLabel* Label6;
  QLineEdit* Edit3;
  QFrame* Bevel2;
  QPushButton* Button1;
  QPushButton* Button8;
  QPushButton* Button2;
  QPushButton* Button3;
  QFrame* Bevel3;
  QPushButton* Button4;
  QPushButton* Button10;
  QPushButton* Button6;
  QPushButton* Button5;
  // Right panel.
  QFrame* Panel2;
  DataGrid* StringGrid1;
  QLabel* Image1;
  QLabel* Label4;
  QLineEdit* Edit1;
  QPushButton* Button7;
  QTreeWidget* ListView1;
  QPushButton* Button9;
  QPlainTextEdit* Memo1;
  // Context menus of the grid and of the image.
  QMenu* PopupMenu1;
  QAction* MenuCopy;
  QAction* MenuPaste;
  QAction* MenuInsert;
  QAction* MenuDelete;
  QAction* MenuInsertLine;
  QAction* MenuDelLine;
  QAction* MenuSwapXY;
  QAction* MenuClear;
  QAction* MenuRegress;
  QAction* MenuEditorProperty;
  QMenu* PopupMenu2;
  QAction* MenuImageCopy;
  QAction* MenuImageProperty;
  // The results window's entry: shown in both context menus, Ctrl+Shift+A in the window.
  QAction* MenuAssayResults;
  // Shown below the grid's own items: the current row's mark, undo and redo of the table.
  QAction* MenuExclude;
  QAction* MenuUndo;
  QAction* MenuRedo;
  // The results window, once it has been opened.
  AssayWindow* AssayResults() const { return m_assayWindow; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
  void CreateLeftPanel();
  void CreateRightPanel();
  void CreateMenus();
  void ConnectInputs();
  void ConnectCommands();
  void ConnectController();
  void SetTabOrder();
  // One input of the left panel changed: the controller takes the inputs with `edit` applied.
  void EditInputs(const std::function<void(core::CalcInputs&)>& edit);
  // The left panel showing inputs it did not make itself (a plate import, a whole state).
  void ShowInputs(const core::CalcInputs& inputs);
  void ShowCurveOptions(int item);
  // The whole state afresh, after the controller put one in place.
  void ShowState();
  void ShowPicture();
  void RegressFinished(const workbench::RegressReport& report);
  // Appends rows to ListView1 and brings the newest into view.
  void AppendListRows(const std::vector<core::ListRow>& rows);
  // The menu with `extras` below its own items while it is shown.
  void PopupWithExtras(QMenu* menu, const QList<QAction*>& extras, const QPoint& globalPos);
  void ShowGridExtras();

  QString m_programFolder;
  HelpWindow* m_helpWindow = nullptr;
  WidgetMessageBoxes m_widgetBoxes;
  // The state, the table and the results window's session, kept even while that window is
  // closed.
  workbench::Controller m_controller;
  workbench::WorkDocument m_document{m_controller};
  WorkFileCommands* m_fileCommands;
  std::unique_ptr<workbench::RecoveryCopies> m_recovery;
  AssayWindow* m_assayWindow = nullptr;
};

}  // namespace ui
