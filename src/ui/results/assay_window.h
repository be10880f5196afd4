// The results window "检测结果": what the assay evaluation makes of the main window's current fit.
// A resizable window of its own, owned by the main window and opened from its context menus or
// with Ctrl+Shift+A; it follows every Regress of the controller (workbench::Controller), which
// holds the session it shows and runs its refits and plate imports. From top to bottom: the
// settings (weighting, which refits at once, the acceptance limits) with the Regress command (F5),
// the verdict (with the 4PL against the 5PL for those curves), the fitted parameters and the
// back-calculated standards beside the picture, and the samples table (typed, pasted or read from
// CSV, or imported with a plate, Ctrl+I) with the QCs' recovery below it when a plate brought QCs,
// beside the samples' results, which copy to the clipboard or save as CSV, with the dilution series
// below them when the samples have any. Every number comes from the session's
// assay::AssayResult; the widgets only show it.
//
// The window opens within its screen: at the size and with the splitters where they were last on
// a screen of that size (kept in the settings file), or else at the size it asks for held within
// the screen, the samples' results given room for at least kSampleRowsShown rows first.
#pragma once

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QWidget>
#include <vector>

#include "core/fit/weighting.h"
#include "plate/run/results_csv.h"
#include "ui/plate/plate_import_dialog.h"
#include "ui/results/assay_plot_view.h"
#include "ui/results/picture_commands.h"
#include "ui/results/plot_legend_list.h"
#include "ui/results/samples_table.h"
#include "ui/widgets/shown_table.h"
#include "ui/widgets/window_fit.h"
#include "ui/work_file/work_file_commands.h"
#include "workbench/controller/controller.h"

namespace ui {

class AssayWindow : public QWidget {
  Q_OBJECT

 public:
  // The name of the window's places in the settings file, and the sample results' rows the
  // window shows whole at least when it opens where it never stood.
  static inline const QString kPlaceName = QStringLiteral("ResultsWindow");
  static constexpr int kSampleRowsShown = 12;

  // The controller and the commands outlive the window; so does the owner, whose child it is.
  AssayWindow(workbench::Controller& controller, WorkFileCommands& commands, QWidget* owner);

  // The Regress command of the main window from its table (the button and F5), and again at
  // once after a plate import.
  void RegressClicked();
  // The window's size and its splitters' positions on its screen, for the settings file.
  void RememberPlace();
  // The window's splitters, from the outermost in.
  std::vector<QSplitter*> Splitters() const;

  // The samples table filled with these wells, replacing its rows: an undo step named `step`,
  // or with no name the start of the table's history.
  void SetWells(const std::vector<assay::SampleInput>& wells, const QString& step);
  // Text pasted at the samples table's current cell.
  void PasteSamples(const QString& text);
  // The samples' results as tab-separated text on the clipboard.
  void CopyResults();
  // The samples' results as a CSV file; false (and said why) when it cannot be written.
  bool SaveCsv(const QString& path);
  // A CSV file of samples (this window's own, or name, response, dilution) into the samples
  // table, replacing its rows.
  bool LoadCsv(const QString& path);
  void ResetLimits();
  // Opens the plate import dialog (modal); it keeps its plate for the next opening.
  void ImportPlateClicked();
  // What OK of the plate import does (workbench::Controller::ImportPlate): the main window's
  // table gets the standards (asked first when it holds data) and the background from the
  // blanks, this window the samples and QCs, and the fit is forgotten until the next Regress.
  // False when the user declined.
  bool ImportPlate(const workbench::PlateImport& plate, bool blankBackground);
  // The plate import dialog, once it has been opened.
  PlateImportDialog* PlateDialog() const { return m_plateDialog; }

  // The row of the samples' buttons: a place for more ways to fill the samples table.
  QHBoxLayout* SampleButtons() const { return m_sampleButtons; }

  QMenuBar* MenuBar;  // 文件(&F): the work file, the report
  QComboBox* WeightingBox;
  QLineEdit* UnitEdit;  // the concentrations' unit
  QDoubleSpinBox* ReLimitBox;
  QDoubleSpinBox* ReLimitEdgeBox;
  QDoubleSpinBox* PassFractionBox;
  QSpinBox* MinLevelsBox;
  QDoubleSpinBox* CvLimitBox;
  QPushButton* ResetLimitsButton;
  QSpinBox* DigitsBox;  // significant digits of the window's numbers
  QPushButton* RegressButton;
  QLabel* VerdictLabel;
  QLabel* CurveLabel;
  ShownTableWidget* ParameterTable;
  QLabel* FitSummaryLabel;
  QLabel* ComparisonLabel;  // the 4PL against the 5PL, for those two curves
  ShownTableWidget* StandardsTable;
  AssayPlotView* Plot;
  PlotLegendList* PlotLegend;
  PictureCommands* Pictures;  // the picture's context menu and Ctrl+C
  SamplesTableModel* SamplesModel;
  SamplesTable* Samples;
  ShownTableWidget* SampleResults;
  QPushButton* PasteButton;
  QPushButton* ClearButton;
  QPushButton* CopyButton;
  QPushButton* SaveCsvButton;
  QPushButton* LoadCsvButton;
  QPushButton* ImportPlateButton;
  QComboBox* DecimalBox;  // the samples' decimal mark: by the numbers (the default), comma, point
  QWidget* SeriesPart;    // the dilution series, when the samples have any
  ShownTableWidget* SeriesTable;
  QWidget* QcPart;
  QLabel* QcVerdictLabel;
  ShownTableWidget* QcTable;
  QLabel* StatusLine;
  QLabel* ProblemLine;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QWidget* CreateSettings();
  QWidget* CreateCurvePart();
  QWidget* CreateSamplesPart();
  QWidget* CreateSeriesPart();
  QWidget* CreateQcPart();
  void ConnectControls();
  void GiveButtonsKeys();
  void ConnectPicking();
  // The window at its place on its screen, or at a size that fits it with the samples first.
  void OpenAtPlace();
  int SamplesPartHeightFor(int rows) const;

  // After each Regress of the controller: `fitted` when it fitted a curve (the session then
  // holds it), false when the data were refused.
  void RegressDone(bool fitted);
  void RegressFinished(const workbench::RegressReport& report);
  void Refitted(const workbench::RegressReport& report);
  // The session afresh, after the controller put a whole state in place.
  void ShowSession(const QString& step);

  void ShowResult();
  void ShowNoFit();
  // The session's results as the results table of the CSV and the copy (with a fit only).
  plate::ResultsRun SheetRun() const;
  void ShowVerdict(const assay::AssayResult& result);
  void ShowQcs();
  void AddPlateImport();
  void ShowWeighting(core::Weighting weighting);
  void ShowLimits(const assay::AssaySettings& limits);
  void ShowProblems();
  void Say(const QString& message);

  // Another weighting refits at once (the controller's Refit), unless there is no fit yet.
  void WeightingChosen(int item);
  void UnitEdited();
  void ShowTitle();
  void LimitsEdited();
  void SamplesEdited(const QString& action);
  void SaveCsvClicked();
  void LoadCsvClicked();

  workbench::Controller& m_controller;
  WorkFileCommands& m_commands;
  QHBoxLayout* m_sampleButtons;
  QSplitter* m_partsSplitter;    // the curve above, the samples below
  QSplitter* m_curveSplitter;    // the tables beside the picture
  QSplitter* m_samplesSplitter;  // the samples and QCs beside the results
  QSplitter* m_inputSplitter;    // the samples above the QCs
  QSplitter* m_resultsSplitter;  // the results above the dilution series
  QWidget* m_samplesPart;
  PlaceWatch m_placeWatch;
  bool m_splitWanted = false;  // the splitters wait for their first sizes
  QString m_folder;            // where the last CSV was saved or read
  PlateImportDialog* m_plateDialog = nullptr;
};

}  // namespace ui
