#include "ui/results/assay_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include "assay/assay_limits.h"
#include "assay/samples/sample_rows.h"
#include "core/files/atomic_file.h"
#include "core/files/text_file.h"
#include "core/fit/curve_codes.h"
#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/table/data_table.h"
#include "ui/main/param_form.h"
#include "ui/widgets/decimal_box.h"
#include "ui/widgets/shortcut_tips.h"
#include "ui/widgets/window_fit.h"
#include "workbench/assay_preferences.h"
#include "workbench/results/result_tables.h"
#include "workbench/results/results_sheet.h"

namespace ui {

namespace {

constexpr int kProblemsListed = 3;  // the status line names the first few bad cells

QDoubleSpinBox* NewPercentBox(const char* name, assay::AssayLimit limit, const QString& tip) {
  auto* box = new QDoubleSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setRange(assay::RangeOf(limit).Low, assay::RangeOf(limit).High);
  box->setDecimals(1);
  box->setSuffix(QStringLiteral(" %"));
  box->setToolTip(tip);
  box->setKeyboardTracking(false);
  return box;
}

QGroupBox* NewGroup(const QString& title, QWidget* content) {
  auto* group = new QGroupBox(title);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(content);
  return group;
}

QPushButton* NewButton(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// A verdict at a glance: green when accepted, red when not.
QString VerdictStyle(bool accepted) {
  return accepted ? QStringLiteral(
                        "QLabel { background: #dff2dc; color: #1b5e20; border: 2px solid "
                        "#2e7d32; padding: 6px; }")
                  : QStringLiteral(
                        "QLabel { background: #fbe0e0; color: #8b0000; border: 2px solid "
                        "#c62828; padding: 6px; }");
}

QString VerdictHtml(const workbench::VerdictLine& verdict) {
  QString details = verdict.Details.toHtmlEscaped();
  details.replace(u'\n', QStringLiteral("<br>"));
  return QStringLiteral("<span style=\"font-size:18px; font-weight:bold;\">") +
         verdict.Headline.toHtmlEscaped() + QStringLiteral("</span>&nbsp;&nbsp;") + details;
}

QString WeightingWord(core::Weighting weighting) {
  return weighting == core::Weighting::None
             ? QStringLiteral("不加权")
             : QStringLiteral("按 ") + core::WeightingCaption(weighting) + QStringLiteral(" 加权");
}

}  // namespace

AssayWindow::AssayWindow(workbench::Controller& controller,
                         WorkFileCommands& commands,
                         QWidget* owner)
    : QWidget(owner, Qt::Window), m_controller(controller), m_commands(commands) {
  setObjectName(QStringLiteral("AssayWindow"));
  if (owner != nullptr) setFont(owner->font());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 6);
  layout->setSpacing(4);
  MenuBar = new QMenuBar;
  MenuBar->setObjectName(QStringLiteral("MenuBar"));
  MenuBar->addMenu(commands.FileMenu);
  layout->setMenuBar(MenuBar);
  ShowTitle();
  layout->addWidget(CreateSettings());
  VerdictLabel = new QLabel;
  VerdictLabel->setObjectName(QStringLiteral("VerdictLabel"));
  VerdictLabel->setWordWrap(true);
  VerdictLabel->setTextFormat(Qt::RichText);
  layout->addWidget(VerdictLabel);
  // The window's whole width for the model comparison: one line where the parameters have none.
  ComparisonLabel = new QLabel;
  ComparisonLabel->setObjectName(QStringLiteral("ComparisonLabel"));
  ComparisonLabel->setWordWrap(true);
  ComparisonLabel->hide();
  layout->addWidget(ComparisonLabel);
  m_partsSplitter = new QSplitter(Qt::Vertical);
  m_partsSplitter->addWidget(CreateCurvePart());
  m_partsSplitter->addWidget(CreateSamplesPart());
  // A window made higher or lower gives or takes the curve's room: the samples keep their rows.
  m_partsSplitter->setStretchFactor(0, 1);
  m_partsSplitter->setStretchFactor(1, 0);
  layout->addWidget(m_partsSplitter, 1);
  StatusLine = new QLabel;
  StatusLine->setObjectName(QStringLiteral("StatusLine"));
  ProblemLine = new QLabel;
  ProblemLine->setObjectName(QStringLiteral("ProblemLine"));
  ProblemLine->setStyleSheet(QStringLiteral("color: #b00000;"));
  ProblemLine->setWordWrap(true);
  layout->addWidget(ProblemLine);
  layout->addWidget(StatusLine);
  AddPlateImport();
  ConnectControls();
  ShowLimits(m_controller.Assay().Limits());
  {
    const QSignalBlocker blocker(DigitsBox);
    DigitsBox->setValue(m_controller.Digits());
  }
  UnitEdit->setText(m_controller.Assay().Unit());
  // The session's wells, when it held some before the window first opened.
  if (!m_controller.Assay().Wells().empty()) SetWells(m_controller.Assay().Wells(), {});
  ShowResult();
  for (QSplitter* splitter : Splitters()) ShowHandles(*splitter);
  OpenAtPlace();
}

std::vector<QSplitter*> AssayWindow::Splitters() const {
  return {m_partsSplitter, m_curveSplitter, m_samplesSplitter, m_inputSplitter, m_resultsSplitter};
}

void AssayWindow::OpenAtPlace() {
  const std::optional<workbench::WindowPlace> place =
      m_controller.Place(kPlaceName, ScreenSizeOf(*this));
  PutAtPlace(*this, QSize(1300, 900), Splitters(), place);
  m_splitWanted = !place;
  m_placeWatch.Opened(*this, Splitters());
}

// Once the splitters have their sizes: the samples' results first, the curve whatever is left.
void AssayWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!m_splitWanted) return;
  m_splitWanted = false;
  const int height = m_partsSplitter->height() - m_partsSplitter->handleWidth();
  const int curve = m_partsSplitter->widget(0)->minimumSizeHint().height();
  const int samples = std::min(SamplesPartHeightFor(kSampleRowsShown), height - curve);
  m_partsSplitter->setSizes({height - samples, samples});
}

// The part's buttons and the results' group around the table, and the table's header and rows.
int AssayWindow::SamplesPartHeightFor(int rows) const {
  const QWidget* group = SampleResults->parentWidget();
  const int chrome = m_sampleButtons->sizeHint().height() + m_samplesPart->layout()->spacing() +
                     group->minimumSizeHint().height() - SampleResults->minimumSizeHint().height();
  // Before the first result the header has no sections to measure: it is a row high then.
  const int row = SampleResults->verticalHeader()->defaultSectionSize();
  const int header = std::max(SampleResults->horizontalHeader()->sizeHint().height(), row);
  const int table = header + rows * row + 2 * SampleResults->frameWidth() +
                    style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return chrome + table;
}

void AssayWindow::RememberPlace() {
  if (!m_placeWatch.Changed(*this)) return;
  m_controller.SetPlace(kPlaceName, ScreenSizeOf(*this), PlaceOf(*this, Splitters()));
}

void AssayWindow::hideEvent(QHideEvent* event) {
  RememberPlace();
  QWidget::hideEvent(event);
}

QWidget* AssayWindow::CreateSettings() {
  // Its name in the row rather than as a title above it: the row's height is the curve's.
  auto* group = new QGroupBox;
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(6, 3, 6, 3);
  auto* name = new QLabel(QStringLiteral("设置"));
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  row->addWidget(name);
  row->addSpacing(6);
  WeightingBox = new QComboBox;
  WeightingBox->setObjectName(QStringLiteral("WeightingBox"));
  for (core::Weighting weighting : core::kWeightings) {
    WeightingBox->addItem(core::WeightingCaption(weighting));
  }
  WeightingBox->setToolTip(
      QStringLiteral("最小二乘的权重; 改变后立即按主窗口当前的曲线和数据重新回归"));
  ReLimitBox = NewPercentBox("ReLimitBox", assay::AssayLimit::ReLimit,
                             QStringLiteral("标准品回算浓度与标称浓度的相对误差允许范围"));
  ReLimitEdgeBox = NewPercentBox("ReLimitEdgeBox", assay::AssayLimit::ReLimitEdge,
                                 QStringLiteral("最低和最高非零浓度水平的相对误差允许范围"));
  PassFractionBox = NewPercentBox("PassFractionBox", assay::AssayLimit::PassFraction,
                                  QStringLiteral("合格水平占非零浓度水平的最低比例"));
  MinLevelsBox = new QSpinBox;
  MinLevelsBox->setObjectName(QStringLiteral("MinLevelsBox"));
  const assay::LimitRange levels = assay::RangeOf(assay::AssayLimit::MinLevels);
  MinLevelsBox->setRange(static_cast<int>(levels.Low), static_cast<int>(levels.High));
  MinLevelsBox->setSuffix(QStringLiteral(" 个"));
  MinLevelsBox->setToolTip(QStringLiteral("至少需要的合格浓度水平个数"));
  MinLevelsBox->setKeyboardTracking(false);
  CvLimitBox = NewPercentBox("CvLimitBox", assay::AssayLimit::CvLimit,
                             QStringLiteral("样品复孔的CV超过此值时标记 CV过高"));
  ResetLimitsButton = NewButton("ResetLimitsButton", QStringLiteral("恢复默认值(&D)"));
  const auto add = [](QHBoxLayout* to, const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    to->addWidget(label);
    to->addWidget(control);
    to->addSpacing(10);
  };
  add(row, QStringLiteral("加权(&W):"), WeightingBox);
  add(row, QStringLiteral("相对误差限:"), ReLimitBox);
  add(row, QStringLiteral("首末水平:"), ReLimitEdgeBox);
  add(row, QStringLiteral("合格比例 ≥"), PassFractionBox);
  add(row, QStringLiteral("合格水平数 ≥"), MinLevelsBox);
  add(row, QStringLiteral("样品CV上限:"), CvLimitBox);
  UnitEdit = new QLineEdit;
  UnitEdit->setObjectName(QStringLiteral("UnitEdit"));
  UnitEdit->setPlaceholderText(QStringLiteral("例如 pg/mL"));
  UnitEdit->setMaximumWidth(90);
  UnitEdit->setToolTip(QStringLiteral("浓度的单位, 显示在表头、图形、报告和 CSV 中"));
  add(row, QStringLiteral("浓度单位(&U):"), UnitEdit);
  row->addWidget(ResetLimitsButton);
  row->addStretch(1);
  DigitsBox = new QSpinBox;
  DigitsBox->setObjectName(QStringLiteral("DigitsBox"));
  DigitsBox->setRange(workbench::kMinDigits, workbench::kMaxDigits);
  DigitsBox->setSuffix(QStringLiteral(" 位"));
  DigitsBox->setToolTip(
      QStringLiteral("本窗口的表格、图形和 PDF 报告中数字的有效数字位数 "
                     "(复制结果和另存为CSV 保留全部位数)"));
  DigitsBox->setKeyboardTracking(false);
  RegressButton = NewButton("RegressButton", QStringLiteral("回归/拟合(&R)"));
  // How the window writes and what it runs stand at the menu bar's end: the settings' row fits
  // the width of a laptop's screen, and no row is added for them.
  auto* corner = new QWidget;
  corner->setObjectName(QStringLiteral("MenuBarCorner"));
  auto* cornerRow = new QHBoxLayout(corner);
  cornerRow->setContentsMargins(0, 0, 4, 0);
  add(cornerRow, QStringLiteral("有效数字(&G):"), DigitsBox);
  cornerRow->addWidget(RegressButton);
  MenuBar->setCornerWidget(corner, Qt::TopRightCorner);
  return group;
}

QWidget* AssayWindow::CreateCurvePart() {
  auto* tables = new QWidget;
  auto* tablesLayout = new QVBoxLayout(tables);
  tablesLayout->setContentsMargins(0, 0, 0, 0);
  auto* parameters = new QWidget;
  auto* parametersLayout = new QVBoxLayout(parameters);
  parametersLayout->setContentsMargins(0, 0, 0, 0);
  CurveLabel = new QLabel;
  CurveLabel->setObjectName(QStringLiteral("CurveLabel"));
  ParameterTable = new ShownTableWidget("ParameterTable");
  ParameterTable->SetFitsItsRows(true);
  FitSummaryLabel = new QLabel;
  FitSummaryLabel->setObjectName(QStringLiteral("FitSummaryLabel"));
  parametersLayout->addWidget(CurveLabel);
  parametersLayout->addWidget(ParameterTable);
  parametersLayout->addWidget(FitSummaryLabel);
  StandardsTable = new ShownTableWidget("StandardsTable");
  tablesLayout->addWidget(NewGroup(QStringLiteral("曲线参数"), parameters));
  tablesLayout->addWidget(NewGroup(QStringLiteral("标准品回算"), StandardsTable), 1);
  Plot = new AssayPlotView;
  // On a low screen the tables scroll, so that the samples' results keep their rows.
  auto* tablesArea = new QScrollArea;
  tablesArea->setObjectName(QStringLiteral("CurveTablesArea"));
  tablesArea->setFrameShape(QFrame::NoFrame);
  tablesArea->setWidgetResizable(true);
  tablesArea->setWidget(tables);
  Pictures = new PictureCommands(*Plot, m_controller);
  m_curveSplitter = new QSplitter(Qt::Horizontal);
  m_curveSplitter->addWidget(tablesArea);
  // The legend beside the picture lists what the picture leaves unnamed, and scrolls.
  PlotLegend = new PlotLegendList;
  PlotLegend->setMaximumWidth(170);
  auto* picture = new QWidget;
  auto* pictureLayout = new QHBoxLayout(picture);
  pictureLayout->setContentsMargins(0, 0, 0, 0);
  pictureLayout->setSpacing(4);
  pictureLayout->addWidget(Plot, 1);
  pictureLayout->addWidget(PlotLegend);
  m_curveSplitter->addWidget(NewGroup(QStringLiteral("图形"), picture));
  m_curveSplitter->setStretchFactor(0, 3);
  m_curveSplitter->setStretchFactor(1, 2);
  m_curveSplitter->setSizes({700, 560});  // in proportion when the window takes its size
  return m_curveSplitter;
}

QWidget* AssayWindow::CreateSamplesPart() {
  m_samplesPart = new QWidget;
  auto* layout = new QVBoxLayout(m_samplesPart);
  layout->setContentsMargins(0, 0, 0, 0);
  m_sampleButtons = new QHBoxLayout;
  PasteButton = NewButton("PasteButton", QStringLiteral("粘贴(&P)"));
  ClearButton = NewButton("ClearButton", QStringLiteral("清空(&E)"));
  LoadCsvButton = NewButton("LoadCsvButton", QStringLiteral("读入CSV(&O)..."));
  CopyButton = NewButton("CopyButton", QStringLiteral("复制结果(&C)"));
  SaveCsvButton = NewButton("SaveCsvButton", QStringLiteral("另存为CSV(&S)..."));
  m_sampleButtons->addWidget(PasteButton);
  m_sampleButtons->addWidget(ClearButton);
  m_sampleButtons->addWidget(LoadCsvButton);
  DecimalBox = NewDecimalBox(
      "DecimalBox",
      QStringLiteral("样品表中反应值和稀释倍数的小数点. 按数值判断: 3,0827 或 0,5 这样的数表明逗号"
                     "是小数点, 0.5 这样的数表明句点是; 782,758 既可能是 782.758 也可能是 "
                     "782758, 表中没有别的数表明时需要选择"));
  auto* decimalLabel = new QLabel(QStringLiteral("小数点(&N):"));
  decimalLabel->setBuddy(DecimalBox);
  m_sampleButtons->addSpacing(10);
  m_sampleButtons->addWidget(decimalLabel);
  m_sampleButtons->addWidget(DecimalBox);
  m_sampleButtons->addStretch(1);
  m_sampleButtons->addWidget(CopyButton);
  m_sampleButtons->addWidget(SaveCsvButton);
  layout->addLayout(m_sampleButtons);

  SamplesModel = new SamplesTableModel(this);
  Samples = new SamplesTable(SamplesModel);
  Samples->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  Samples->setColumnWidth(workbench::SampleSheet::kName, 130);
  Samples->setColumnWidth(workbench::SampleSheet::kResponse, 90);
  Samples->setColumnWidth(workbench::SampleSheet::kDilution, 80);
  // The three columns always in full view: the splitter cannot squeeze them.
  Samples->setMinimumWidth(
      Samples->verticalHeader()->sizeHint().width() + Samples->horizontalHeader()->length() +
      Samples->verticalScrollBar()->sizeHint().width() + 2 * Samples->frameWidth());
  SampleResults = new ShownTableWidget("SampleResults");
  // The QCs below the samples they came with, so that the results keep their height.
  m_inputSplitter = new QSplitter(Qt::Vertical);
  m_inputSplitter->addWidget(NewGroup(QStringLiteral("样品 (名称, 反应值, 稀释倍数)"), Samples));
  m_inputSplitter->addWidget(CreateQcPart());
  m_inputSplitter->setStretchFactor(0, 2);
  m_inputSplitter->setStretchFactor(1, 1);
  m_resultsSplitter = new QSplitter(Qt::Vertical);
  m_resultsSplitter->addWidget(NewGroup(QStringLiteral("样品结果"), SampleResults));
  m_resultsSplitter->addWidget(CreateSeriesPart());
  m_resultsSplitter->setStretchFactor(0, 3);
  m_resultsSplitter->setStretchFactor(1, 1);
  m_samplesSplitter = new QSplitter(Qt::Horizontal);
  m_samplesSplitter->addWidget(m_inputSplitter);
  m_samplesSplitter->addWidget(m_resultsSplitter);
  m_samplesSplitter->setStretchFactor(0, 1);
  m_samplesSplitter->setStretchFactor(1, 3);
  m_samplesSplitter->setSizes({380, 880});
  layout->addWidget(m_samplesSplitter, 1);
  return m_samplesPart;
}

QWidget* AssayWindow::CreateSeriesPart() {
  SeriesTable = new ShownTableWidget("SeriesTable");
  SeriesTable->SetFitsItsRows(true);
  SeriesPart = NewGroup(QStringLiteral("稀释系列 (LLOQ–ULOQ 内各稀释度结果的均值)"), SeriesTable);
  SeriesPart->setObjectName(QStringLiteral("SeriesPart"));
  SeriesPart->hide();
  return SeriesPart;
}

QWidget* AssayWindow::CreateQcPart() {
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  QcVerdictLabel = new QLabel;
  QcVerdictLabel->setObjectName(QStringLiteral("QcVerdictLabel"));
  QcVerdictLabel->setWordWrap(true);
  QcVerdictLabel->setTextFormat(Qt::RichText);
  QcVerdictLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  QcTable = new ShownTableWidget("QcTable");
  QcTable->SetFitsItsRows(true);
  layout->addWidget(QcVerdictLabel);
  layout->addWidget(QcTable, 1);
  QcPart = NewGroup(QStringLiteral("质控"), content);
  QcPart->setObjectName(QStringLiteral("QcPart"));
  QcPart->hide();
  return QcPart;
}

// The plate import joins the other ways of filling the samples table.
void AssayWindow::AddPlateImport() {
  ImportPlateButton = NewButton("ImportPlateButton", QStringLiteral("导入板数据(&I)..."));
  ImportPlateButton->setToolTip(
      QStringLiteral("粘贴酶标仪的整板读数和布局: 标准品填入主窗口的数据表, 样品和质控填入本窗口"));
  SampleButtons()->insertWidget(SampleButtons()->indexOf(LoadCsvButton) + 1, ImportPlateButton);
  connect(ImportPlateButton, &QPushButton::clicked, this, &AssayWindow::ImportPlateClicked);
}

void AssayWindow::ConnectControls() {
  connect(WeightingBox, &QComboBox::activated, this, &AssayWindow::WeightingChosen);
  for (QDoubleSpinBox* box : {ReLimitBox, ReLimitEdgeBox, PassFractionBox, CvLimitBox}) {
    connect(box, &QDoubleSpinBox::valueChanged, this, &AssayWindow::LimitsEdited);
  }
  connect(MinLevelsBox, &QSpinBox::valueChanged, this, &AssayWindow::LimitsEdited);
  connect(ResetLimitsButton, &QPushButton::clicked, this, &AssayWindow::ResetLimits);
  connect(DigitsBox, &QSpinBox::valueChanged, this, [this](int digits) {
    m_controller.SetDigits(digits);
    ShowResult();
    Say(QStringLiteral("数字写作 %1 位有效数字").arg(digits));
  });
  connect(RegressButton, &QPushButton::clicked, this, &AssayWindow::RegressClicked);
  GiveButtonsKeys();
  connect(UnitEdit, &QLineEdit::editingFinished, this, &AssayWindow::UnitEdited);
  connect(&m_commands.Document(), &workbench::WorkDocument::TitleChanged, this,
          &AssayWindow::ShowTitle);
  connect(SamplesModel, &SamplesTableModel::SheetChanged, this, &AssayWindow::SamplesEdited);
  connect(Samples, &SamplesTable::PasteRequested, this, [this] {
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (mime != nullptr && mime->hasText()) PasteSamples(mime->text());
  });
  connect(PasteButton, &QPushButton::clicked, Samples, &SamplesTable::PasteRequested);
  connect(DecimalBox, &QComboBox::currentIndexChanged, this, [this] {
    SamplesModel->SetDecimal(DecimalChoiceOf(*DecimalBox));
    Say(QStringLiteral("样品表的小数点: ") + DecimalBox->currentText());
  });
  // The QCs' nominal concentrations stay: without their wells they judge nothing, and the
  // clear's undo brings the wells back.
  const auto clear = [this] {
    Samples->FinishEditing();
    SamplesModel->Modify(QStringLiteral("清空样品表"), 0, 0,
                         [](workbench::SampleSheet& sheet) { sheet.Clear(); });
    Samples->setCurrentIndex(SamplesModel->index(0, 0));
    Say(QStringLiteral("已清空样品表 (Ctrl+Z 撤销)"));
  };
  connect(ClearButton, &QPushButton::clicked, this, clear);
  connect(Samples, &SamplesTable::ClearRequested, this, clear);
  connect(Samples, &SamplesTable::StepRestored, this, &AssayWindow::Say);
  ConnectPicking();
  connect(CopyButton, &QPushButton::clicked, this, &AssayWindow::CopyResults);
  connect(SaveCsvButton, &QPushButton::clicked, this, &AssayWindow::SaveCsvClicked);
  connect(LoadCsvButton, &QPushButton::clicked, this, &AssayWindow::LoadCsvClicked);
  connect(&m_controller, &workbench::Controller::RegressFinished, this,
          &AssayWindow::RegressFinished);
  connect(&m_controller, &workbench::Controller::Replaced, this, &AssayWindow::ShowSession);
}

void AssayWindow::RegressFinished(const workbench::RegressReport& report) {
  if (report.Kind == workbench::RegressKind::Refit) {
    Refitted(report);
    return;
  }
  if (report.Result.Outcome != core::RegressOutcome::SteppedBack)
    RegressDone(report.Result.Fitted());
}

// A plate import's samples are one step with its standards in the main window's table.
void AssayWindow::ShowSession(const QString& step) {
  ShowLimits(m_controller.Assay().Limits());
  UnitEdit->setText(m_controller.Assay().Unit());
  SetWells(m_controller.Assay().Wells(),
           step.isEmpty() ? QString() : QStringLiteral("导入板数据的样品"));
  if (m_plateDialog != nullptr && m_controller.Assay().Plate())
    m_plateDialog->ShowRecord(*m_controller.Assay().Plate());
}

void AssayWindow::ShowTitle() {
  setWindowTitle(m_commands.Document().Title(QStringLiteral("检测结果")));
}

void AssayWindow::UnitEdited() {
  const QString unit = UnitEdit->text().trimmed();
  if (unit == m_controller.Assay().Unit()) return;
  m_controller.SetUnit(unit);
  ShowResult();
}

void AssayWindow::RegressDone(bool fitted) {
  ShowResult();
  Say(fitted ? QStringLiteral("已按主窗口的回归更新")
             : QStringLiteral("主窗口最近一次回归未完成, 这里仍是上一次拟合的结果"));
}

void AssayWindow::ShowResult() {
  ShowWeighting(m_controller.State().Inputs.Weight);
  ShowQcs();
  const workbench::AssaySession& session = m_controller.Assay();
  if (!session.HasFit()) {
    ShowNoFit();
    return;
  }
  const assay::AssayResult& result = session.Result();
  const core::AppState& fitted = session.Fit();
  const int digits = m_controller.Digits();
  ShowVerdict(result);
  CurveLabel->setText(
      QStringLiteral("曲线: ") +
      core::CurveItems()[static_cast<std::size_t>(fitted.Inputs.CurveItem)].caption);
  ParameterTable->Show(workbench::ParameterTable(result, digits));
  FitSummaryLabel->setText(workbench::FitSummaryLine(result, digits));
  const bool logistic =
      fitted.CurveCode == core::kFourPlCode || fitted.CurveCode == core::kFivePlCode;
  ComparisonLabel->setVisible(logistic);
  ComparisonLabel->setText(logistic ? workbench::ComparisonLine(result, digits) : QString());
  const QString& unit = session.Unit();
  StandardsTable->Show(workbench::StandardsTable(result, digits, unit));
  SampleResults->Show(workbench::SampleResultsTable(result, digits, unit));
  SeriesPart->setVisible(!result.Series.empty());
  SeriesTable->Show(workbench::SeriesTable(result, digits, unit));
  Plot->SetResult(&fitted, &result, digits, unit);
  CopyButton->setEnabled(true);
  SaveCsvButton->setEnabled(true);
}

void AssayWindow::ShowNoFit() {
  VerdictLabel->setStyleSheet(
      QStringLiteral("QLabel { background: #f0f0f0; border: 1px solid #b0b0b0; padding: 8px; }"));
  VerdictLabel->setText(QStringLiteral(
      "<b>尚无拟合结果.</b> 请在主窗口的数据表中输入或粘贴标准品 (X 浓度, Y 反应值), "
      "选择曲线类型 (例如 Logistic曲线拟合 (四参数)), 然后按 \"回归/拟合\". "
      "本窗口随主窗口的每次回归更新; 样品可以先在下方输入."));
  CurveLabel->clear();
  FitSummaryLabel->clear();
  ComparisonLabel->clear();
  ComparisonLabel->hide();
  SeriesPart->hide();
  ParameterTable->Show({});
  StandardsTable->Show({});
  SampleResults->Show({});
  Plot->SetResult(nullptr, nullptr, m_controller.Digits());
  CopyButton->setEnabled(false);
  SaveCsvButton->setEnabled(false);
}

void AssayWindow::ShowVerdict(const assay::AssayResult& result) {
  const workbench::VerdictLine verdict =
      workbench::Verdict(result, m_controller.Assay().Limits(),
                         m_controller.Assay().Fit().FitResult, m_controller.Digits());
  VerdictLabel->setStyleSheet(VerdictStyle(verdict.Accepted));
  VerdictLabel->setText(VerdictHtml(verdict));
}

void AssayWindow::ShowQcs() {
  const std::optional<plate::QcVerdict> qcs = m_controller.Assay().Qcs();
  QcPart->setVisible(qcs.has_value());
  if (!qcs) return;
  const workbench::VerdictLine verdict =
      workbench::QcVerdictLine(*qcs, workbench::AssaySession::QcLimits(), m_controller.Digits());
  QcVerdictLabel->setStyleSheet(VerdictStyle(verdict.Accepted));
  QcVerdictLabel->setText(VerdictHtml(verdict));
  QcTable->Show(workbench::QcTable(*qcs, m_controller.Digits(), m_controller.Assay().Unit()));
}

void AssayWindow::ShowWeighting(core::Weighting weighting) {
  for (int item = 0; item < WeightingBox->count(); ++item) {
    if (core::kWeightings[item] == weighting) WeightingBox->setCurrentIndex(item);
  }
}

void AssayWindow::ShowLimits(const assay::AssaySettings& limits) {
  const QSignalBlocker blockers[] = {QSignalBlocker(ReLimitBox), QSignalBlocker(ReLimitEdgeBox),
                                     QSignalBlocker(PassFractionBox), QSignalBlocker(MinLevelsBox),
                                     QSignalBlocker(CvLimitBox)};
  ReLimitBox->setValue(limits.ReLimit);
  ReLimitEdgeBox->setValue(limits.ReLimitEdge);
  PassFractionBox->setValue(limits.PassFraction);
  MinLevelsBox->setValue(limits.MinLevels);
  CvLimitBox->setValue(limits.CvLimit);
}

void AssayWindow::ShowProblems() {
  const std::vector<workbench::SampleSheet::Problem>& problems = SamplesModel->Sheet().Problems();
  if (problems.empty()) {
    ProblemLine->clear();
    ProblemLine->hide();
    return;
  }
  QStringList named;
  for (std::size_t i = 0; i < problems.size() && i < kProblemsListed; ++i) {
    named << QStringLiteral("第%1行: %2").arg(problems[i].Row + 1).arg(problems[i].Reason);
  }
  if (problems.size() > kProblemsListed) named << QStringLiteral("…");
  ProblemLine->setText(QStringLiteral("样品表有 %1 处错误, 这些行未计算 — ").arg(problems.size()) +
                       named.join(QStringLiteral("; ")));
  ProblemLine->show();
}

void AssayWindow::Say(const QString& message) { StatusLine->setText(message); }

// Each command's keys in its tooltip: the caption's mnemonic, and for the commands used most a
// key of their own.
void AssayWindow::GiveButtonsKeys() {
  RegressButton->setToolTip(QStringLiteral("按主窗口当前的曲线、数据和加权回归/拟合"));
  GiveKeys(*RegressButton, {QKeySequence(Qt::Key_F5)});
  GiveKeys(*ImportPlateButton, {QKeySequence(Qt::CTRL | Qt::Key_I)});
  PasteButton->setToolTip(QStringLiteral("粘贴到样品表的当前单元格 (在样品表中也可按 Ctrl+V)"));
  ClearButton->setToolTip(QStringLiteral("清空样品表 (可撤销: Ctrl+Z)"));
  for (QPushButton* button :
       {ResetLimitsButton, PasteButton, ClearButton, LoadCsvButton, CopyButton, SaveCsvButton}) {
    GiveKeys(*button);
  }
  WeightingBox->setToolTip(WeightingBox->toolTip() + QStringLiteral(" (Alt+W)"));
  DigitsBox->setToolTip(DigitsBox->toolTip() + QStringLiteral(" (Alt+G)"));
  DecimalBox->setToolTip(DecimalBox->toolTip() + QStringLiteral(" (Alt+N)"));
}

// A sample picked in the results table stands out in the picture and the legend; one clicked in
// either has its row selected.
void AssayWindow::ConnectPicking() {
  connect(Plot, &AssayPlotView::LaidOut, this, [this] {
    const workbench::AssaySession& session = m_controller.Assay();
    PlotLegend->Show(Plot->Layout().Entries, session.HasFit() ? &session.Fit() : nullptr);
  });
  connect(SampleResults, &QTableWidget::itemSelectionChanged, this, [this] {
    const QList<QTableWidgetItem*> selected = SampleResults->selectedItems();
    const std::optional<int> sample =
        selected.isEmpty() ? std::nullopt : std::optional<int>(selected.front()->row());
    Plot->SetPicked(sample);
    PlotLegend->SetPicked(sample);
  });
  // The row alone, whatever keys are held (selectRow would extend a selection with Shift).
  const auto pick = [this](int sample) {
    SampleResults->setCurrentCell(sample, 0,
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    SampleResults->scrollToItem(SampleResults->item(sample, 0));
  };
  connect(Plot, &AssayPlotView::SampleClicked, this, pick);
  connect(PlotLegend, &PlotLegendList::SampleClicked, this, pick);
}

void AssayWindow::RegressClicked() {
  AnswerInitialParams(m_controller, m_controller.RegressFromResults(), this);
}

void AssayWindow::WeightingChosen(int item) {
  const core::Weighting chosen = core::kWeightings[item];
  if (chosen == m_controller.State().Inputs.Weight) return;
  if (!m_controller.Assay().HasFit()) {
    m_controller.SetWeighting(chosen);
    Say(QStringLiteral("下一次回归将%1").arg(WeightingWord(chosen)));
    return;
  }
  AnswerInitialParams(m_controller, m_controller.Refit(chosen), this);
}

// A refit that did not fit changed nothing: the weighting shown goes back to the fit's.
void AssayWindow::Refitted(const workbench::RegressReport& report) {
  const core::Weighting chosen = report.Weighting;
  if (report.Result.Fitted()) {
    RegressDone(true);
    Say(QStringLiteral("已%1重新回归").arg(WeightingWord(chosen)));
    return;
  }
  const core::Weighting current = m_controller.State().Inputs.Weight;
  ShowWeighting(current);
  Say(QStringLiteral("未能%1重新回归: %2 仍是%3的拟合结果")
          .arg(WeightingWord(chosen), report.Result.Message.trimmed() + QStringLiteral(";"),
               WeightingWord(current)));
}

void AssayWindow::LimitsEdited() {
  assay::AssaySettings limits;
  limits.ReLimit = ReLimitBox->value();
  limits.ReLimitEdge = ReLimitEdgeBox->value();
  limits.PassFraction = PassFractionBox->value();
  limits.MinLevels = MinLevelsBox->value();
  limits.CvLimit = CvLimitBox->value();
  m_controller.SetLimits(limits);
  ShowResult();
  Say(m_controller.Assay().HasFit() ? QStringLiteral("已按新的验收标准重新判定")
                                    : QStringLiteral("验收标准已改变, 回归之后按它判定"));
}

void AssayWindow::ResetLimits() {
  ShowLimits(assay::AssaySettings{});
  LimitsEdited();
  Say(QStringLiteral("已恢复默认的验收标准"));
}

// The edit's own words; a command that says more says it afterwards.
void AssayWindow::SamplesEdited(const QString& action) {
  m_controller.SetWells(SamplesModel->Sheet().Wells());
  ShowProblems();
  ShowResult();
  if (!action.isEmpty()) Say(QStringLiteral("已") + action);
}

void AssayWindow::SetWells(const std::vector<assay::SampleInput>& wells, const QString& step) {
  Samples->FinishEditing();
  SamplesModel->Modify(step, 0, 0,
                       [&wells](workbench::SampleSheet& sheet) { sheet.SetWells(wells); });
  if (step.isEmpty()) SamplesModel->History().clear();
  Samples->setCurrentIndex(SamplesModel->index(0, 0));
}

void AssayWindow::PasteSamples(const QString& text) {
  Samples->FinishEditing();
  const int row = Samples->CurrentRow();
  const int column = Samples->CurrentColumn();
  workbench::SampleSheet edited = SamplesModel->Sheet();
  const workbench::SampleSheet::PasteSummary pasted = edited.Paste(row, column, text);
  if (!pasted.Refusal.isEmpty()) {
    Say(QStringLiteral("未粘贴: ") + pasted.Refusal);
    return;
  }
  SamplesModel->Modify(QStringLiteral("粘贴 %1 行").arg(pasted.Rows), row, column,
                       [&edited](workbench::SampleSheet& sheet) { sheet = edited; });
  QString message = QStringLiteral("已粘贴 %1 行").arg(pasted.Rows);
  if (pasted.LinesWithExtras > 0) {
    message += QStringLiteral(" (%1 行多于三列, 多余的列未粘贴)").arg(pasted.LinesWithExtras);
  }
  Say(message);
}

plate::ResultsRun AssayWindow::SheetRun() const {
  const workbench::AssaySession& session = m_controller.Assay();
  return workbench::SheetRun(session.Result(), session.Qcs(), session.Plate(), session.Unit());
}

void AssayWindow::CopyResults() {
  const workbench::AssaySession& session = m_controller.Assay();
  if (!session.HasFit()) return;
  QApplication::clipboard()->setText(plate::ResultsTsv(SheetRun()));
  Say(QStringLiteral("已复制 %1 个样品的结果 (制表符分隔, 含标题行)")
          .arg(session.Result().Samples.size()));
}

bool AssayWindow::SaveCsv(const QString& path) {
  const workbench::AssaySession& session = m_controller.Assay();
  if (!session.HasFit()) return false;
  const core::FileWrite written = core::WriteFileAtomically(path, plate::ResultsCsv(SheetRun()));
  if (!written.Ok()) {
    m_controller.Boxes().Show(core::ErrorMessage(
        QStringLiteral("无法写入文件 %1: %2").arg(QDir::toNativeSeparators(path), written.Reason)));
    Say(QStringLiteral("未保存"));
    return false;
  }
  m_folder = QFileInfo(path).absolutePath();
  Say(QStringLiteral("已保存 ") + QDir::toNativeSeparators(path));
  return true;
}

bool AssayWindow::LoadCsv(const QString& path) {
  const core::TextFile file = core::ReadTextFile(path);
  if (!file.Ok()) {
    m_controller.Boxes().Show(
        core::ErrorMessage(QStringLiteral("无法读取文件 %1: %2")
                               .arg(QDir::toNativeSeparators(path), core::FileProblemWords(file))));
    return false;
  }
  m_folder = QFileInfo(path).absolutePath();
  Samples->FinishEditing();
  workbench::SampleSheet loaded = SamplesModel->Sheet();
  const QString refusal = loaded.Load(file.Decoded.Text);
  if (!refusal.isEmpty()) {
    m_controller.Boxes().Show(
        core::ErrorMessage(QDir::toNativeSeparators(path) + QStringLiteral(": ") + refusal));
    Say(QStringLiteral("未读入"));
    return false;
  }
  SamplesModel->Modify(QStringLiteral("读入CSV"), 0, 0,
                       [&loaded](workbench::SampleSheet& sheet) { sheet = loaded; });
  Samples->setCurrentIndex(SamplesModel->index(0, 0));
  Say(QStringLiteral("已读入 %1 行: ").arg(SamplesModel->Sheet().RowCount()) +
      QDir::toNativeSeparators(path));
  return true;
}

void AssayWindow::SaveCsvClicked() {
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("另存为CSV"), QDir(m_folder).filePath(QStringLiteral("检测结果.csv")),
      QStringLiteral("CSV 文件 (*.csv)"));
  if (!path.isEmpty()) SaveCsv(path);
}

void AssayWindow::LoadCsvClicked() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("读入CSV"), m_folder, QStringLiteral("CSV 文件 (*.csv);;所有文件 (*)"));
  if (!path.isEmpty()) LoadCsv(path);
}

void AssayWindow::ImportPlateClicked() {
  if (m_plateDialog == nullptr) {
    m_plateDialog = new PlateImportDialog(
        m_controller.Boxes(),
        [this](const workbench::PlateImport& plate, bool blankBackground) {
          return ImportPlate(plate, blankBackground);
        },
        this);
    connect(m_plateDialog, &PlateImportDialog::LayoutFileChanged, &m_controller,
            &workbench::Controller::SetPlateLayoutFile);
    connect(m_plateDialog, &PlateImportDialog::PlaceLeft, this,
            [this](const workbench::WindowPlace& place) {
              m_controller.SetPlace(PlateImportDialog::kPlaceName, ScreenSizeOf(*m_plateDialog),
                                    place);
            });
    if (m_controller.Assay().Plate()) {
      m_plateDialog->ShowRecord(*m_controller.Assay().Plate());
    } else {
      m_plateDialog->StartFromLayoutFile(m_controller.PlateLayoutFile());
    }
    m_plateDialog->OpenAtPlace(
        m_controller.Place(PlateImportDialog::kPlaceName, ScreenSizeOf(*m_plateDialog)));
  }
  m_plateDialog->SetDigits(m_controller.Digits());
  if (m_plateDialog->exec() != QDialog::Accepted) {
    Say(QStringLiteral("未导入板数据"));
    return;
  }
  // The dialog closed first: the fit's messages, if any, stand on their own.
  const QString imported = StatusLine->text();
  RegressClicked();
  if (!m_controller.Assay().HasFit()) return;  // refused: the fit's message said why
  const int item = m_controller.State().Inputs.CurveItem;
  Say(imported + QStringLiteral("; 已按 %1 回归")
                     .arg(core::CurveItems()[static_cast<std::size_t>(item)].caption));
}

bool AssayWindow::ImportPlate(const workbench::PlateImport& plate, bool blankBackground) {
  if (!m_controller.ImportPlate(plate, blankBackground)) return false;
  Say(QStringLiteral("已导入板数据: ") +
      workbench::ImportSummaryWords(*plate.Contents, m_controller.Digits()));
  return true;
}

}  // namespace ui
