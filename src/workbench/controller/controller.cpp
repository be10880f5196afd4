#include "workbench/controller/controller.h"

#include <QStringList>
#include <algorithm>
#include <utility>

#include "core/fit/curve_items.h"
#include "core/plot/plot_painter.h"
#include "core/report/report.h"
#include "core/table/table_commands.h"
#include "plate/run/plate_contents.h"
#include "workbench/assay_preferences.h"

namespace workbench {

namespace {

// Names each of the two tables that holds something the plate replaces.
core::Message ReplaceQuestion(bool table, bool samples) {
  QStringList held, replaced;
  if (table) {
    held << QStringLiteral("主窗口的数据表");
    replaced << QStringLiteral("以板上的标准品替换数据表的全部内容 (包括排除标记)");
  }
  if (samples) {
    held << QStringLiteral("检测结果窗口的样品表");
    replaced << QStringLiteral("以板上的样品和质控替换样品表的全部样品");
  }
  core::Message question;
  question.caption = QStringLiteral("导入板数据");
  question.text = held.join(QStringLiteral("和")) + QStringLiteral("中已有数据. 导入将") +
                  replaced.join(QStringLiteral(", 并")) +
                  QStringLiteral(". 是否继续? (导入之后也可以用 Ctrl+Z 撤销)");
  question.icon = core::MessageIcon::Question;
  question.buttons = core::MessageButtons::YesNo;
  return question;
}

}  // namespace

Controller::Controller(const core::PreferencesLocation& preferencesFile,
                       core::MessageBoxes& boxes,
                       QObject* parent)
    : QObject(parent), m_preferencesFile(preferencesFile), m_boxes(&boxes) {
  m_tableModel = new core::DataTableModel(m_state.Settings, this);
  // An edit through the model is a change of the state; the table replaced by Apply is part of
  // one change.
  connect(m_tableModel, &core::DataTableModel::dataChanged, this, [this] {
    if (!m_applying) emit StateChanged();
  });
  m_state.Settings = core::LoadPreferences(m_preferencesFile);
  const AssayPreferences assayPreferences =
      LoadAssayPreferences(m_preferencesFile, m_state.Settings.ReadSettings);
  m_state.Inputs.Weight = assayPreferences.Weight;
  m_assay.SetLimits(assayPreferences.Limits);
  m_plateLayoutFile = assayPreferences.PlateLayoutFile;
  m_assay.SetUnit(assayPreferences.Unit);
  m_recentFiles = assayPreferences.RecentFiles;
  m_places = assayPreferences.Places;
  m_digits = assayPreferences.Digits;
  m_state.ViewMode = core::View::Table;
}

void Controller::DrawCurve() {
  m_picture = core::DrawCurve(m_state, m_pictureSize);
  emit PictureChanged();
}

WorkState Controller::Current() const {
  WorkState state{Table(),          m_state,         std::nullopt,
                  m_assay.Limits(), m_assay.Wells(), m_assay.QcNominals(),
                  m_assay.Unit(),   m_assay.Plate()};
  if (m_assay.HasFit()) state.AssayFit = m_assay.Fit();
  return state;
}

void Controller::Apply(const WorkState& state, const QString& tableStep) {
  emit PendingEditsWanted();
  m_state = state.Calc;
  m_applying = true;
  if (tableStep.isEmpty()) {
    m_tableModel->Modify([&state](core::DataTable& table) { table = state.Table; });
    m_tableModel->History().clear();
  } else {
    core::ReplaceTable(*m_tableModel, state.Table, tableStep);
  }
  m_applying = false;
  if (state.AssayFit) {
    m_assay.SetFit(*state.AssayFit);
  } else {
    m_assay.ClearFit();
  }
  m_assay.SetLimits(state.Limits);
  m_assay.SetWells(state.Wells);
  m_assay.SetQcNominals(state.QcNominals);
  m_assay.SetUnit(state.Unit);
  m_assay.SetPlate(state.Plate);
  if (m_state.ViewMode == core::View::Curve) DrawCurve();
  emit Replaced(tableStep);
  emit StateChanged();
}

void Controller::SetInputs(const core::CalcInputs& inputs) {
  m_state.Inputs = inputs;
  emit StateChanged();
}

void Controller::ChooseCurveItem(int item) {
  if (item < 0 || item >= core::kCurveItemCount) return;
  m_state.Inputs.CurveItem = item;
  m_state.CurveCode = core::CurveItems()[static_cast<std::size_t>(item)].curveCode;
  emit StateChanged();
}

void Controller::PressRegressButton(core::ModifierKeys keys) {
  core::SetInitialEstimateSettings(m_state.Estimates, m_state.ViewMode, keys);
  emit StateChanged();
}

void Controller::SetView(core::View view) {
  m_state.ViewMode = view;
  emit StateChanged();
}

void Controller::SetPreferences(const core::Preferences& settings) {
  m_state.Settings = settings;
  m_applying = true;
  m_tableModel->RefreshDisplay();
  m_applying = false;
  emit StateChanged();
}

std::vector<core::ListRow> Controller::AddListEntries(const QString& text) {
  std::vector<core::ListRow> rows = core::AddListEntries(m_state, text);
  emit StateChanged();
  return rows;
}

void Controller::ClearListInputs() {
  core::ClearListInputs(m_state);
  emit StateChanged();
}

QString Controller::ReportText() const { return core::RegressionReport(m_state); }

std::optional<catalogue::InitialParamsQuestion> Controller::Regress() {
  return Run({RegressKind::Regress, m_state.Inputs.Weight, {}});
}

std::optional<catalogue::InitialParamsQuestion> Controller::RegressFromResults() {
  return Run({RegressKind::FromResults, m_state.Inputs.Weight, {}});
}

std::optional<catalogue::InitialParamsQuestion> Controller::RegressAsBefore() {
  return Run({RegressKind::Regress, m_state.Inputs.Weight, m_state.InitialParams});
}

std::optional<catalogue::InitialParamsQuestion> Controller::Refit(core::Weighting weighting) {
  return Run({RegressKind::Refit, weighting, {}});
}

std::optional<catalogue::InitialParamsQuestion> Controller::AnswerInitialParams(
    const catalogue::InitialParamsAnswer& answer) {
  if (!m_pending) return std::nullopt;
  PendingRegress run = *std::move(m_pending);
  m_pending.reset();
  run.Answers.push_back(answer);
  return Run(std::move(run));
}

// Every run starts from the state as it was before the command: an answered question repeats
// the command from the start, with the same table, up to the next question or its end.
std::optional<catalogue::InitialParamsQuestion> Controller::Run(PendingRegress run) {
  emit PendingEditsWanted();
  core::AppState trial = m_state;
  if (run.Kind != RegressKind::Regress) trial.ViewMode = core::View::Table;
  if (run.Kind == RegressKind::Refit) trial.Inputs.Weight = run.Weighting;
  std::optional<QImage> picture;
  const core::RegressResult result = core::RegressCommand(
      trial, Table(), *m_boxes, [&] { picture = core::DrawCurve(trial, m_pictureSize); },
      run.Answers);
  if (result.Outcome == core::RegressOutcome::Asking) {
    m_pending = std::move(run);
    return result.Question;
  }
  const RegressReport report{run.Kind, result, trial.Inputs.Weight};
  if (run.Kind == RegressKind::Refit && !result.Fitted()) {
    emit RegressFinished(report);
    return std::nullopt;
  }
  m_state = std::move(trial);
  if (result.Fitted()) {
    m_state.InitialParams = run.Answers;
    m_assay.SetFit(m_state);
  }
  emit StateChanged();
  if (picture) {
    m_picture = *std::move(picture);
    emit PictureChanged();
  }
  emit RegressFinished(report);
  return std::nullopt;
}

void Controller::SetWeighting(core::Weighting weighting) {
  m_state.Inputs.Weight = weighting;
  emit StateChanged();
}

void Controller::SetLimits(const assay::AssaySettings& limits) {
  m_assay.SetLimits(limits);
  emit StateChanged();
}

void Controller::SetWells(const std::vector<assay::SampleInput>& wells) {
  m_assay.SetWells(wells);
  emit StateChanged();
}

void Controller::SetQcNominals(const std::map<QString, double>& nominals) {
  m_assay.SetQcNominals(nominals);
  emit StateChanged();
}

void Controller::SetUnit(const QString& unit) {
  if (unit == m_assay.Unit()) return;
  m_assay.SetUnit(unit);
  emit StateChanged();
}

bool Controller::MayReplaceTables() const {
  const bool table = core::LastUsedRow(Table()) > 0;
  const bool samples = !m_assay.Wells().empty();
  return (!table && !samples) ||
         m_boxes->Show(ReplaceQuestion(table, samples)) == core::MessageAnswer::Yes;
}

bool Controller::ImportPlate(const PlateImport& plate, bool blankBackground) {
  if (!plate.Readable()) return false;
  emit PendingEditsWanted();
  if (!MayReplaceTables()) return false;
  const plate::PlateContents& contents = *plate.Contents;
  WorkState next = Current();
  next.Table = *plate.Standards;
  next.Calc.Inputs = plate::PlateInputs(m_state.Inputs, contents, blankBackground);
  // The box shows the blank mean as the results window writes numbers; the fit takes it whole.
  if (next.Calc.Inputs.BackgroundExact) {
    next.Calc.Inputs.BackgroundText =
        WrittenNumber(*next.Calc.Inputs.BackgroundExact, m_digits, Written::InText);
  }
  next.Calc.ViewMode = core::View::Table;
  next.AssayFit.reset();
  next.Wells = contents.SampleInputs();
  next.QcNominals = contents.QcNominals;
  next.Plate = plate.Record;
  next.Plate->BlankBackground = blankBackground;
  Apply(next, QStringLiteral("导入板数据的标准品"));
  return true;
}

void Controller::SetPlateLayoutFile(const QString& path) { m_plateLayoutFile = path; }

void Controller::SetRecentFiles(const QStringList& paths) { m_recentFiles = paths; }

void Controller::SetDigits(int digits) {
  m_digits = std::clamp(digits, kMinDigits, kMaxDigits);
  emit StateChanged();
}

std::optional<WindowPlace> Controller::Place(const QString& window, QSize screen) const {
  const auto place = m_places.find(PlaceKey(window, screen));
  if (place == m_places.end()) return std::nullopt;
  return place->second;
}

void Controller::SetPlace(const QString& window, QSize screen, const WindowPlace& place) {
  m_places[PlaceKey(window, screen)] = place;
}

bool Controller::StorePreferences() const {
  return workbench::StorePreferences(m_state.Settings,
                                     {m_state.Inputs.Weight, m_assay.Limits(), m_plateLayoutFile,
                                      m_assay.Unit(), m_recentFiles, m_digits, m_places},
                                     m_preferencesFile);
}

}  // namespace workbench
