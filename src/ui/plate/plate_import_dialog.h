// The dialog "导入板数据" of the results window: a reader's responses and the layout, each drawn as
// a plate (A–H × 1–12, or A–P × 1–24), and the tables of the standards' concentrations, the
// dilutions and the QCs' nominal concentrations. The responses are pasted as the reader exports
// them; the layout is pasted, read from a file, or marked well by well: select wells (drag, a
// row or column by its heading) and press a role's button or key (S, B, Q, U), which gives them
// the next standard level or sample as a series of replicate groups. Every change reads the
// plate again (workbench::ReadPlateImport): the first problem is said below the plates and marked
// at its well or table cell, and OK is possible only when the plate reads. OK hands the plate to
// the importer (the main window's table gets the standards, the results window the samples).
// The dialog keeps what it holds when it closes, for the next plate of the day. Every change of
// the plate or its tables is an undo step (Ctrl+Z, Ctrl+Shift+Z or Ctrl+Y), and the status line
// says what the last action did.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QUndoStack>
#include <functional>

#include "core/message_boxes.h"
#include "plate/reader/reader_file.h"
#include "ui/plate/plate_grid_view.h"
#include "ui/plate/plate_table_view.h"
#include "ui/widgets/window_fit.h"
#include "workbench/plate/plate_draft.h"
#include "workbench/plate/plate_import.h"
#include "workbench/results/shown_numbers.h"
#include "workbench/window_place.h"

namespace ui {

class PlateImportDialog : public QDialog {
  Q_OBJECT

 public:
  // What OK does with a plate that reads: true when it took the plate (the dialog closes),
  // false when the user declined (the dialog stays open).
  using Importer = std::function<bool(const workbench::PlateImport& plate, bool blankBackground)>;

  PlateImportDialog(core::MessageBoxes& boxes, Importer importer, QWidget* parent = nullptr);

  // The layout file saved or read last; the file dialogs start there. Given one while the
  // layout is empty, the dialog reads it (a lab keeps its layout for months).
  const QString& LayoutFile() const { return m_layoutFile; }
  void StartFromLayoutFile(const QString& path);

  // The name of the dialog's places in the settings file. The dialog opens at the place it had
  // on a screen of this size, or at the size that shows both plates whole, held within the screen;
  // its plates and tables scroll when the screen is smaller, its buttons always in view.
  static inline const QString kPlaceName = QStringLiteral("PlateDialog");
  void OpenAtPlace(const std::optional<workbench::WindowPlace>& place);
  // The significant digits of the numbers it writes (workbench/results/shown_numbers.h).
  void SetDigits(int digits);

  const workbench::PlateSheet& Sheet() const { return m_draft.Sheet; }
  // The plate a work file kept (the one imported before) in place of what the dialog holds.
  void ShowRecord(const workbench::PlateRecord& record);
  const workbench::PlateImport& Import() const { return m_import; }

  // The commands of the buttons and keys. A paste or a file that does not read as a plate is
  // refused with its reason (false); a change of format that would drop filled wells is asked
  // first.
  bool PasteResponses(const QString& text);
  // A reader's own export (also dropped on the dialog): its blocks listed to choose the
  // measurement and a reference when there are several; a layout in the file fills the layout
  // and the tables, asked first when wells are already labelled.
  bool OpenReaderFile(const QString& path);
  bool PasteLayout(const QString& text);
  bool LoadLayout(const QString& path);
  bool SaveLayout(const QString& path);
  bool ChangeFormat(const plate::PlateFormat& format);
  // The selected wells of either grid: the role's series (blanks all "B") or the typed label.
  void MarkRole(plate::WellRole role);
  void ApplyLabel();
  void ClearSelectedLabels();
  void ClearResponses();
  void ClearLayout();
  void Undo();
  void Redo();
  QUndoStack& History() { return m_history; }

  QComboBox* FormatBox;
  QComboBox* DecimalBox;  // by the numbers (the default), comma, point
  QPushButton* UndoButton;
  QPushButton* RedoButton;
  PlateGridView* ResponsesGrid;
  QPushButton* PasteResponsesButton;
  QPushButton* OpenReaderFileButton;
  QPushButton* ClearResponsesButton;
  PlateGridView* LayoutGrid;
  QPushButton* PasteLayoutButton;
  QPushButton* LoadLayoutButton;
  QPushButton* SaveLayoutButton;
  QPushButton* ClearLayoutButton;
  QLineEdit* LabelEdit;
  QPushButton* StandardButton;
  QPushButton* BlankButton;
  QPushButton* QcButton;
  QPushButton* SampleButton;
  QPushButton* ApplyLabelButton;
  QPushButton* ClearLabelsButton;
  QSpinBox* ReplicatesBox;
  QComboBox* DirectionBox;
  QComboBox* OrderBox;
  PlateTableView* StandardsTable;
  PlateTableView* DilutionsTable;
  PlateTableView* QcsTable;
  QCheckBox* BlankBackgroundBox;
  QLabel* ProblemLine;
  QLabel* SummaryLine;
  QLabel* StatusLine;
  QDialogButtonBox* Buttons;
  QScrollArea* BodyArea;  // the plates and the tables

 signals:
  void LayoutFileChanged(const QString& path);
  // The dialog closing, where it stood.
  void PlaceLeft(const workbench::WindowPlace& place);

 public slots:
  void accept() override;
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* CreatePlates();
  QWidget* CreateResponses();
  QWidget* CreateLayout();
  QWidget* CreateLabelTools();
  QWidget* CreateLegend();
  QWidget* CreateTables();
  void ConnectControls();
  void AddUndoKeys();
  void MirrorSelection(PlateGridView* from, PlateGridView* to);
  void FitToScreen();
  QSize WantedSize();
  // The sheet in `format`, once the user agreed to lose `lost` filled wells.
  bool SwitchFormat(const plate::PlateFormat& format, int lost);

  // After the layout changed: the tables follow its names, then everything is read again.
  void LayoutChanged();
  // The change since the last step as an undo step named `action` (none when nothing changed),
  // and `message` on the status line.
  void Record(const QString& action, const QString& message);
  // An undone or redone draft in place of the one shown.
  void ShowDraft(const workbench::PlateDraft& draft);
  void ShowUndoButtons();
  // Commits the cell being typed into, in whichever grid or table.
  void FinishEditing();
  // Reads the plate and the tables again and shows what stops them, or what OK imports.
  void Reread();
  void ShowProblem();
  void ShowSummary();
  void Say(const QString& message, bool failure = false);
  void ProposeLabel(const QString& label);
  std::vector<plate::Well> Selection() const;
  workbench::LabelNumbering Numbering() const;
  PlateTableView* TableOf(workbench::PlateTableKind kind) const;
  void PasteIntoTable(PlateTableView* table);
  void RememberLayoutFile(const QString& path);
  void LoadLayoutClicked();
  void OpenReaderFileClicked();
  // The file's layout in place of the one marked, once the user agreed; false when not taken.
  bool TakeReaderLayout(const plate::ReaderLayout& layout);
  void SaveLayoutClicked();

  core::MessageBoxes& m_boxes;
  Importer m_importer;
  workbench::PlateDraft m_draft;
  workbench::PlateDraft m_recorded;  // the draft as the last undo step left it
  QUndoStack m_history;
  QWidget* m_body = nullptr;  // what BodyArea scrolls
  PlaceWatch m_placeWatch;
  int m_digits = workbench::kDefaultDigits;
  PlateGridModel* m_responsesModel;
  PlateGridModel* m_layoutModel;
  workbench::PlateImport m_import;
  QString m_layoutFile;
  bool m_labelTyped = false;  // the label field holds what the user typed, not a proposal
  plate::WellRole m_proposedRole = plate::WellRole::Standard;  // of the proposal
  bool m_mirroring = false;  // a selection is being copied to the other grid
};

}  // namespace ui
