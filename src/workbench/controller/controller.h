// The controller behind the two windows, without widgets: it owns the application state (inputs,
// view, fitted curve, lists, settings), the data table (through the item model the main window's
// grid shows and edits), the curve's picture, the assay session the results window shows and the
// settings file, and it runs the commands that change them. The main window and the results
// window call it and follow its signals; neither reaches into the other.
//
// The Regress command and the results window's refit run on a copy of the state, taken over as a
// whole when the command ends (a refit only when it fits), so that every command leaves one
// consistent state behind. When the estimate step shows its estimates first (Shift+Alt on the
// Regress button), the command returns the question instead of waiting for it: the window asks
// the user and hands the answer to AnswerInitialParams, which runs the command again with every
// answer so far, until it ends. No event loop runs while anything is computed.
#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "assay/assay_result.h"
#include "assay/assay_settings.h"
#include "catalogue/initial_params.h"
#include "core/app_state.h"
#include "core/curve/list_entries.h"
#include "core/fit/regress_command.h"
#include "core/message_boxes.h"
#include "core/plot/plot_layout.h"
#include "core/settings/preferences_file.h"
#include "core/table/data_table_model.h"
#include "workbench/assay_session.h"
#include "workbench/controller/work_state.h"
#include "workbench/plate/plate_import.h"
#include "workbench/results/shown_numbers.h"
#include "workbench/window_place.h"

namespace workbench {

// What ran: the Regress command (its button, its menu entry), the same from the results window
// (run from the table whatever view the main window shows), or the results window's refit with
// another weighting.
enum class RegressKind { Regress, FromResults, Refit };

struct RegressReport {
  RegressKind Kind = RegressKind::Regress;
  core::RegressResult Result;                         // never Asking: the command has ended
  core::Weighting Weighting = core::Weighting::None;  // the weighting the command fitted with
};

class Controller : public QObject {
  Q_OBJECT

 public:
  // The settings (and the [Assay] section) are read from preferencesFile at once. Messages go to
  // boxes (the caller keeps ownership), until SetMessageBoxes names others.
  Controller(const core::PreferencesLocation& preferencesFile,
             core::MessageBoxes& boxes,
             QObject* parent = nullptr);

  void SetMessageBoxes(core::MessageBoxes& boxes) { m_boxes = &boxes; }
  core::MessageBoxes& Boxes() const { return *m_boxes; }

  const core::AppState& State() const { return m_state; }
  const core::DataTable& Table() const { return m_tableModel->Table(); }
  // The grid's model: table edits go through it (Modify, setData) and count as state changes.
  core::DataTableModel& TableModel() { return *m_tableModel; }
  const AssaySession& Assay() const { return m_assay; }

  // The curve's picture, painted at the size given (the main window's image).
  const QImage& Picture() const { return m_picture; }
  void SetPictureSize(QSize size) { m_pictureSize = size; }
  // Paints the picture anew from the state (its automatic axis ranges go into the settings).
  void DrawCurve();

  // The whole state, and the one place where a whole state is put in place: the table, the
  // application state and the assay session replaced, the picture painted anew when the view is
  // the curve. Signals Replaced, then StateChanged.
  WorkState Current() const;
  // The table's replacement is an undo step named `tableStep`; without a name the state is a new
  // one altogether and the table's undo history starts afresh.
  void Apply(const WorkState& state, const QString& tableStep = {});

  // The main window's inputs and commands.
  void SetInputs(const core::CalcInputs& inputs);
  void ChooseCurveItem(int item);  // the model box: curve item and curve code
  // The mouse going down on the Regress button (core::SetInitialEstimateSettings).
  void PressRegressButton(core::ModifierKeys keys);
  void SetView(core::View view);
  void SetPreferences(const core::Preferences& settings);
  std::vector<core::ListRow> AddListEntries(const QString& text);
  void ClearListInputs();
  QString ReportText() const;

  // The Regress command (core::RegressCommand), and the results window's refit: the Regress
  // command from the table with another weighting, taken over only when it fits. Each returns the
  // estimate step's question when it asks one, nothing once the command has ended
  // (RegressFinished). An answer continues the command that asked; nothing when none asks.
  std::optional<catalogue::InitialParamsQuestion> Regress();
  // The results window's 回归/拟合: the Regress command as from the table view, taken over
  // whatever its outcome (refused data leave the main window showing its table).
  std::optional<catalogue::InitialParamsQuestion> RegressFromResults();
  // The Regress command with the answers the state's last fit took (AppState::InitialParams):
  // a state put in place (a work file) fitted again as it was fitted before.
  std::optional<catalogue::InitialParamsQuestion> RegressAsBefore();
  std::optional<catalogue::InitialParamsQuestion> Refit(core::Weighting weighting);
  std::optional<catalogue::InitialParamsQuestion> AnswerInitialParams(
      const catalogue::InitialParamsAnswer& answer);
  // The weighting of the next Regress, without a refit.
  void SetWeighting(core::Weighting weighting);

  // The results window's inputs.
  void SetLimits(const assay::AssaySettings& limits);
  void SetWells(const std::vector<assay::SampleInput>& wells);
  void SetQcNominals(const std::map<QString, double>& nominals);
  // The unit of the concentrations, shown beside them; kept in the settings file too.
  void SetUnit(const QString& unit);
  // A plate read by the plate import: the table gets its standards, the background its blanks'
  // mean when blankBackground, the view is the table, the session its samples and QCs and no fit
  // until the next Regress; the user is asked first when the table or the samples hold data, the
  // question naming each. False when the plate does not read or the user declined.
  bool ImportPlate(const PlateImport& plate, bool blankBackground);
  const QString& PlateLayoutFile() const { return m_plateLayoutFile; }
  void SetPlateLayoutFile(const QString& path);
  // The work files opened or saved last, the latest first (kept in the settings file).
  const QStringList& RecentFiles() const { return m_recentFiles; }
  void SetRecentFiles(const QStringList& paths);
  // The significant digits of the results window's numbers (results/shown_numbers.h).
  int Digits() const { return m_digits; }
  void SetDigits(int digits);
  // Where the window named `window` stood last on a screen of this size, if it ever did.
  std::optional<WindowPlace> Place(const QString& window, QSize screen) const;
  void SetPlace(const QString& window, QSize screen, const WindowPlace& place);

  // Writes the settings file (the window closing); false when it could not be written.
  bool StorePreferences() const;

 signals:
  // After every change of the state, the table or the assay session.
  void StateChanged();
  // After Apply: every window shows the whole state afresh; what it shows is an undo step named
  // `step`, or with no name the start of a new history.
  void Replaced(const QString& step);
  // After the Regress command or a refit has ended.
  void RegressFinished(const workbench::RegressReport& report);
  void PictureChanged();
  // Before a command reads or replaces the table: a view commits the edit in progress.
  void PendingEditsWanted();

 private:
  struct PendingRegress {
    RegressKind Kind = RegressKind::Regress;
    core::Weighting Weighting = core::Weighting::None;
    catalogue::InitialParamsAnswers Answers;
  };

  std::optional<catalogue::InitialParamsQuestion> Run(PendingRegress run);
  // Nothing to replace, or the user agrees that the plate replaces the table and the samples.
  bool MayReplaceTables() const;

  core::PreferencesLocation m_preferencesFile;
  core::MessageBoxes* m_boxes;
  core::AppState m_state;
  core::DataTableModel* m_tableModel;
  AssaySession m_assay;
  QString m_plateLayoutFile;
  QStringList m_recentFiles;
  std::map<QString, WindowPlace> m_places;  // by PlaceKey
  int m_digits = kDefaultDigits;
  QSize m_pictureSize = core::kPictureSize;
  QImage m_picture;
  std::optional<PendingRegress> m_pending;
  bool m_applying = false;  // the table model's repaint is part of a change signalled as a whole
};

}  // namespace workbench
