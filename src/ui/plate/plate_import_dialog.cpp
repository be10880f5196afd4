#include "ui/plate/plate_import_dialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "assay/output/assay_texts.h"
#include "core/files/atomic_file.h"
#include "core/files/text_file.h"
#include "core/history/snapshot_step.h"
#include "core/table/number_text.h"
#include "plate/reader/block_choice.h"
#include "plate/reader/reader_words.h"
#include "ui/plate/reader_blocks_dialog.h"
#include "ui/widgets/decimal_box.h"
#include "ui/widgets/dialog_font.h"
#include "ui/widgets/window_fit.h"
#include "workbench/plate/plate_labels.h"
#include "workbench/plate/reader_import.h"
#include "workbench/results/shown_numbers.h"

namespace ui {

namespace {

const QString kNeutralLine = QStringLiteral("color: #404040;");
const QString kFailureLine = QStringLiteral("color: #b00000;");

QPushButton* NewButton(const char* name, const QString& caption, const QString& tip = {}) {
  auto* button = new QPushButton(caption);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  if (!tip.isEmpty()) button->setToolTip(tip);
  return button;
}

QLabel* NewLine(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QGroupBox* NewGroup(const QString& title, QLayout* content) {
  auto* group = new QGroupBox(title);
  group->setLayout(content);
  return group;
}

// A spreadsheet's copy holds no-break spaces around numbers; they count as blanks, as in a file.
QString ClipboardText() {
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  return mime != nullptr && mime->hasText() ? core::WithPlainSpaces(mime->text()) : QString();
}

// "S1 – S8", or the one label.
QString LabelRange(const QStringList& labels) {
  if (labels.isEmpty()) return {};
  if (labels.size() == 1) return labels.front();
  return labels.front() + QStringLiteral(" – ") + labels.back();
}

const plate::PlateFormat kFormats[] = {plate::kPlate96, plate::kPlate384};

}  // namespace

PlateImportDialog::PlateImportDialog(core::MessageBoxes& boxes, Importer importer, QWidget* parent)
    : QDialog(parent), m_boxes(boxes), m_importer(std::move(importer)) {
  setObjectName(QStringLiteral("PlateImportDialog"));
  setWindowTitle(QStringLiteral("导入板数据"));
  setSizeGripEnabled(true);
  setFont(DialogFont());
  m_responsesModel = new PlateGridModel(m_draft.Sheet, PlateFace::Responses, this);
  m_layoutModel = new PlateGridModel(m_draft.Sheet, PlateFace::Layout, this);

  auto* layout = new QVBoxLayout(this);
  auto* formatRow = new QHBoxLayout;
  FormatBox = new QComboBox;
  FormatBox->setObjectName(QStringLiteral("FormatBox"));
  for (const plate::PlateFormat& format : kFormats) FormatBox->addItem(plate::FormatWords(format));
  auto* formatLabel = new QLabel(QStringLiteral("板型(&F):"));
  formatLabel->setBuddy(FormatBox);
  formatRow->addWidget(formatLabel);
  formatRow->addWidget(FormatBox);
  formatRow->addSpacing(16);
  DecimalBox = NewDecimalBox(
      "DecimalBox",
      QStringLiteral("读数和表中的小数点. 按数值判断: 只有 3,0827 或 0,5 这样的数表明逗号是小数点; "
                     "782,758 既可能是 782.758 也可能是 782758, 需要选择"));
  auto* decimalLabel = new QLabel(QStringLiteral("小数点(&N):"));
  decimalLabel->setBuddy(DecimalBox);
  formatRow->addWidget(decimalLabel);
  formatRow->addWidget(DecimalBox);
  formatRow->addStretch(1);
  UndoButton = NewButton("UndoButton", QStringLiteral("撤销"));
  RedoButton = NewButton("RedoButton", QStringLiteral("重做"));
  formatRow->addWidget(UndoButton);
  formatRow->addWidget(RedoButton);
  layout->addLayout(formatRow);

  // The plates and tables scroll where the screen is too small for them; the lines that say
  // what the plate holds, and OK, stay in view.
  m_body = new QWidget;
  auto* body = new QHBoxLayout(m_body);
  body->setContentsMargins(0, 0, 0, 0);
  body->addWidget(CreatePlates(), 1);
  body->addWidget(CreateTables());
  BodyArea = new QScrollArea;
  BodyArea->setObjectName(QStringLiteral("BodyArea"));
  BodyArea->setFrameShape(QFrame::NoFrame);
  BodyArea->setWidgetResizable(true);
  BodyArea->setWidget(m_body);
  layout->addWidget(BodyArea, 1);

  BlankBackgroundBox =
      new QCheckBox(QStringLiteral("以空白孔 (B) 的均值作为本底 (主窗口的“扣除本底”)"));
  BlankBackgroundBox->setObjectName(QStringLiteral("BlankBackgroundBox"));
  BlankBackgroundBox->setChecked(true);
  layout->addWidget(BlankBackgroundBox);
  ProblemLine = NewLine("ProblemLine");
  SummaryLine = NewLine("SummaryLine");
  StatusLine = NewLine("StatusLine");
  layout->addWidget(ProblemLine);
  layout->addWidget(SummaryLine);
  layout->addWidget(StatusLine);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  Buttons->setObjectName(QStringLiteral("Buttons"));
  layout->addWidget(Buttons);

  setAcceptDrops(true);
  LabelEdit->installEventFilter(this);
  ConnectControls();
  AddUndoKeys();
  LayoutChanged();
  m_recorded = m_draft;
  m_history.setUndoLimit(core::kUndoSteps);
  ShowUndoButtons();
  FitToScreen();
}

// Anywhere in the dialog but in an edit box that has typing of its own to undo.
void PlateImportDialog::AddUndoKeys() {
  auto* undo = new QAction(this);
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  auto* redo = new QAction(this);
  redo->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  for (QAction* action : {undo, redo}) {
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
  }
  connect(undo, &QAction::triggered, this, &PlateImportDialog::Undo);
  connect(redo, &QAction::triggered, this, &PlateImportDialog::Redo);
}

// The whole of both plates where the screen has room (a window's first size is otherwise held
// to two thirds of the screen).
void PlateImportDialog::FitToScreen() { PutAtPlace(*this, WantedSize(), {}, std::nullopt); }

void PlateImportDialog::SetDigits(int digits) {
  m_digits = digits;
  ShowSummary();
}

void PlateImportDialog::OpenAtPlace(const std::optional<workbench::WindowPlace>& place) {
  PutAtPlace(*this, WantedSize(), {}, place);
  m_placeWatch.Opened(*this, {});
}

// The dialog's size hint with the plates and tables whole, not held to a scroll area's share.
QSize PlateImportDialog::WantedSize() {
  // A plate of another format changes the size hints at once, not only once the layout
  // requests of its views have gone up through the widgets between.
  for (PlateGridView* grid : {ResponsesGrid, LayoutGrid}) {
    for (QWidget* widget = grid->parentWidget(); widget != nullptr;
         widget = widget == this ? nullptr : widget->parentWidget()) {
      if (widget->layout() != nullptr) widget->layout()->activate();
    }
  }
  const QSize whole =
      m_body->sizeHint() + QSize(2 * BodyArea->frameWidth(), 2 * BodyArea->frameWidth());
  return sizeHint() + (whole - BodyArea->sizeHint()).expandedTo(QSize(0, 0));
}

void PlateImportDialog::done(int result) {
  if (m_placeWatch.Changed(*this)) emit PlaceLeft(PlaceOf(*this, {}));
  QDialog::done(result);
}

QWidget* PlateImportDialog::CreatePlates() {
  auto* plates = new QWidget;
  auto* layout = new QVBoxLayout(plates);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(CreateResponses());
  layout->addWidget(CreateLayout());
  layout->addStretch(1);
  return plates;
}

QWidget* PlateImportDialog::CreateResponses() {
  auto* content = new QVBoxLayout;
  auto* buttons = new QHBoxLayout;
  PasteResponsesButton =
      NewButton("PasteResponsesButton", QStringLiteral("粘贴读数(&V)"),
                QStringLiteral("粘贴酶标仪导出的整板读数 (也可在板上按 Ctrl+V)"));
  ClearResponsesButton = NewButton("ClearResponsesButton", QStringLiteral("清空读数"));
  OpenReaderFileButton = NewButton(
      "OpenReaderFileButton", QStringLiteral("打开读板仪文件(&R)..."),
      QStringLiteral("读入酶标仪软件导出的文件 (文本、CSV 或 xlsx), 也可把文件拖到本窗口"));
  buttons->addWidget(OpenReaderFileButton);
  buttons->addWidget(PasteResponsesButton);
  buttons->addWidget(ClearResponsesButton);
  buttons->addStretch(1);
  content->addLayout(buttons);
  ResponsesGrid = new PlateGridView(m_responsesModel, "ResponsesGrid");
  content->addWidget(ResponsesGrid, 1);
  return NewGroup(QStringLiteral("反应值 (酶标仪读数)"), content);
}

QWidget* PlateImportDialog::CreateLayout() {
  auto* content = new QVBoxLayout;
  auto* buttons = new QHBoxLayout;
  PasteLayoutButton = NewButton("PasteLayoutButton", QStringLiteral("粘贴布局(&T)"));
  LoadLayoutButton = NewButton("LoadLayoutButton", QStringLiteral("读入布局(&O)..."));
  SaveLayoutButton = NewButton("SaveLayoutButton", QStringLiteral("保存布局(&A)..."));
  ClearLayoutButton = NewButton("ClearLayoutButton", QStringLiteral("清空布局"));
  for (QPushButton* button :
       {PasteLayoutButton, LoadLayoutButton, SaveLayoutButton, ClearLayoutButton}) {
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  content->addLayout(buttons);
  LayoutGrid = new PlateGridView(m_layoutModel, "LayoutGrid");
  content->addWidget(LayoutGrid, 1);
  content->addWidget(CreateLabelTools());
  content->addWidget(CreateLegend());
  return NewGroup(QStringLiteral("布局"), content);
}

QWidget* PlateImportDialog::CreateLabelTools() {
  auto* tools = new QWidget;
  auto* rows = new QVBoxLayout(tools);
  rows->setContentsMargins(0, 0, 0, 0);
  auto* marks = new QHBoxLayout;
  LabelEdit = new QLineEdit;
  LabelEdit->setObjectName(QStringLiteral("LabelEdit"));
  LabelEdit->setMaximumWidth(90);
  LabelEdit->setToolTip(
      QStringLiteral("选中孔的标签: S1, S2, ... 标准品; B 空白; Q<名称> 质控; 其他名称为样品"));
  auto* labelCaption = new QLabel(QStringLiteral("标签(&L):"));
  labelCaption->setBuddy(LabelEdit);
  StandardButton = NewButton("StandardButton", QStringLiteral("标准品 S"),
                             QStringLiteral("选中的孔标为下一个标准品水平 (键 S)"));
  BlankButton =
      NewButton("BlankButton", QStringLiteral("空白 B"), QStringLiteral("选中的孔标为空白 (键 B)"));
  QcButton =
      NewButton("QcButton", QStringLiteral("质控 Q"), QStringLiteral("选中的孔标为质控 (键 Q)"));
  SampleButton = NewButton("SampleButton", QStringLiteral("样品 U"),
                           QStringLiteral("选中的孔标为下一个样品 (键 U)"));
  ApplyLabelButton = NewButton("ApplyLabelButton", QStringLiteral("标记(&M)"),
                               QStringLiteral("选中的孔标为输入的标签 (Enter)"));
  ClearLabelsButton = NewButton("ClearLabelsButton", QStringLiteral("清除(&D)"),
                                QStringLiteral("清除选中孔的标签 (Delete)"));
  marks->addWidget(labelCaption);
  marks->addWidget(LabelEdit);
  for (QPushButton* button :
       {StandardButton, BlankButton, QcButton, SampleButton, ApplyLabelButton, ClearLabelsButton}) {
    marks->addWidget(button);
  }
  marks->addStretch(1);
  rows->addLayout(marks);

  auto* numbering = new QHBoxLayout;
  ReplicatesBox = new QSpinBox;
  ReplicatesBox->setObjectName(QStringLiteral("ReplicatesBox"));
  ReplicatesBox->setRange(0, plate::kPlate384.Columns);
  ReplicatesBox->setSpecialValueText(QStringLiteral("全部"));
  ReplicatesBox->setSuffix(QStringLiteral(" 孔"));
  ReplicatesBox->setValue(2);
  ReplicatesBox->setToolTip(QStringLiteral("同一标签的复孔数; “全部”: 选中的孔都是同一标签"));
  DirectionBox = new QComboBox;
  DirectionBox->setObjectName(QStringLiteral("DirectionBox"));
  DirectionBox->addItems({QStringLiteral("横向并排"), QStringLiteral("纵向上下")});
  OrderBox = new QComboBox;
  OrderBox->setObjectName(QStringLiteral("OrderBox"));
  OrderBox->addItems({QStringLiteral("先向下"), QStringLiteral("先向右")});
  const auto add = [numbering](const QString& caption, QWidget* control) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    numbering->addWidget(label);
    numbering->addWidget(control);
    numbering->addSpacing(8);
  };
  add(QStringLiteral("每个标签(&R):"), ReplicatesBox);
  add(QStringLiteral("复孔:"), DirectionBox);
  add(QStringLiteral("编号:"), OrderBox);
  numbering->addStretch(1);
  rows->addLayout(numbering);
  return tools;
}

QWidget* PlateImportDialog::CreateLegend() {
  auto* legend = new QWidget;
  legend->setObjectName(QStringLiteral("Legend"));
  auto* row = new QHBoxLayout(legend);
  row->setContentsMargins(0, 0, 0, 0);
  const std::pair<plate::WellRole, QString> roles[] = {
      {plate::WellRole::Standard, QStringLiteral("标准品 S1, S2, ...")},
      {plate::WellRole::Blank, QStringLiteral("空白 B")},
      {plate::WellRole::Qc, QStringLiteral("质控 Q...")},
      {plate::WellRole::Unknown, QStringLiteral("样品")},
      {plate::WellRole::Unused, QStringLiteral("未用")},
  };
  for (const auto& [role, caption] : roles) {
    auto* chip = new QLabel;
    chip->setFixedSize(14, 14);
    chip->setStyleSheet(
        QStringLiteral("background: %1; border: 1px solid %2; border-radius: 3px;")
            .arg(WellRoleColor(role).name(), WellRoleColor(role).darker(135).name()));
    row->addWidget(chip);
    row->addWidget(new QLabel(caption));
    row->addSpacing(10);
  }
  row->addStretch(1);
  return legend;
}

QWidget* PlateImportDialog::CreateTables() {
  auto* tables = new QWidget;
  auto* layout = new QVBoxLayout(tables);
  layout->setContentsMargins(0, 0, 0, 0);
  const auto add = [layout](const QString& title, PlateTableView* view, int stretch) {
    auto* content = new QVBoxLayout;
    content->addWidget(view);
    layout->addWidget(NewGroup(title, content), stretch);
  };
  StandardsTable = new PlateTableView(
      new PlateTableModel(m_draft.Standards, QStringLiteral("浓度"), this), "StandardsTable");
  DilutionsTable = new PlateTableView(
      new PlateTableModel(m_draft.Dilutions, QStringLiteral("稀释倍数"), this), "DilutionsTable");
  QcsTable = new PlateTableView(new PlateTableModel(m_draft.Qcs, QStringLiteral("标称浓度"), this),
                                "QcsTable");
  add(QStringLiteral("标准品浓度"), StandardsTable, 3);
  add(QStringLiteral("稀释倍数 (空白为 1)"), DilutionsTable, 3);
  add(QStringLiteral("质控标称浓度"), QcsTable, 2);
  for (PlateTableView* view : {StandardsTable, DilutionsTable, QcsTable}) {
    view->setColumnWidth(workbench::PlateTableSheet::kName, 90);
    view->setMinimumWidth(250);
  }
  return tables;
}

void PlateImportDialog::ConnectControls() {
  connect(FormatBox, &QComboBox::activated, this,
          [this](int item) { ChangeFormat(kFormats[item]); });
  connect(DecimalBox, &QComboBox::currentIndexChanged, this, &PlateImportDialog::Reread);
  connect(PasteResponsesButton, &QPushButton::clicked, this,
          [this] { PasteResponses(ClipboardText()); });
  connect(ResponsesGrid, &PlateGridView::PasteRequested, this,
          [this] { PasteResponses(ClipboardText()); });
  connect(OpenReaderFileButton, &QPushButton::clicked, this,
          &PlateImportDialog::OpenReaderFileClicked);
  connect(ClearResponsesButton, &QPushButton::clicked, this, &PlateImportDialog::ClearResponses);
  connect(ResponsesGrid, &PlateGridView::ClearRequested, this, [this] {
    const std::vector<plate::Well> wells = ResponsesGrid->SelectedWells();
    m_draft.Sheet.ClearResponses(wells);
    m_responsesModel->Refresh();
    Reread();
    Record(QStringLiteral("清除读数"), QStringLiteral("已清除 %1 个孔的读数").arg(wells.size()));
  });
  connect(m_responsesModel, &PlateGridModel::CellEdited, this, [this](plate::Well well) {
    Reread();
    Record(QStringLiteral("输入 %1 的读数").arg(plate::WellName(well)),
           QStringLiteral("已输入 %1 的读数").arg(plate::WellName(well)));
  });

  connect(PasteLayoutButton, &QPushButton::clicked, this, [this] { PasteLayout(ClipboardText()); });
  connect(LayoutGrid, &PlateGridView::PasteRequested, this,
          [this] { PasteLayout(ClipboardText()); });
  connect(LoadLayoutButton, &QPushButton::clicked, this, &PlateImportDialog::LoadLayoutClicked);
  connect(SaveLayoutButton, &QPushButton::clicked, this, &PlateImportDialog::SaveLayoutClicked);
  connect(ClearLayoutButton, &QPushButton::clicked, this, &PlateImportDialog::ClearLayout);
  connect(LayoutGrid, &PlateGridView::ClearRequested, this,
          &PlateImportDialog::ClearSelectedLabels);
  connect(LayoutGrid, &PlateGridView::RoleKeyPressed, this, &PlateImportDialog::MarkRole);
  connect(m_layoutModel, &PlateGridModel::CellEdited, this, [this](plate::Well well) {
    LayoutChanged();
    Record(QStringLiteral("输入 %1 的标签").arg(plate::WellName(well)),
           QStringLiteral("已输入 %1 的标签").arg(plate::WellName(well)));
  });
  MirrorSelection(ResponsesGrid, LayoutGrid);
  MirrorSelection(LayoutGrid, ResponsesGrid);

  const std::pair<QPushButton*, plate::WellRole> roles[] = {
      {StandardButton, plate::WellRole::Standard},
      {BlankButton, plate::WellRole::Blank},
      {QcButton, plate::WellRole::Qc},
      {SampleButton, plate::WellRole::Unknown},
  };
  for (const auto& [button, role] : roles) {
    connect(button, &QPushButton::clicked, this, [this, role = role] { MarkRole(role); });
  }
  connect(ApplyLabelButton, &QPushButton::clicked, this, &PlateImportDialog::ApplyLabel);
  connect(ClearLabelsButton, &QPushButton::clicked, this, &PlateImportDialog::ClearSelectedLabels);
  connect(LabelEdit, &QLineEdit::textEdited, this, [this] { m_labelTyped = true; });
  connect(ReplicatesBox, &QSpinBox::valueChanged, this,
          [this] { Say(QStringLiteral("下一次标记: 每个标签 %1").arg(ReplicatesBox->text())); });
  for (QComboBox* box : {DirectionBox, OrderBox}) {
    connect(box, &QComboBox::activated, this,
            [this, box] { Say(QStringLiteral("下一次标记: ") + box->currentText()); });
  }

  for (PlateTableView* table : {StandardsTable, DilutionsTable, QcsTable}) {
    const QString name = workbench::PlateTableName(table->Model().Sheet().Kind());
    connect(&table->Model(), &PlateTableModel::CellEdited, this, [this, name](int row, int) {
      Reread();
      Record(QStringLiteral("输入 %1 第%2行").arg(name).arg(row + 1),
             QStringLiteral("已输入%1表的第 %2 行").arg(name).arg(row + 1));
    });
    connect(table, &PlateTableView::CellsCleared, this, [this, name](int count) {
      Reread();
      Record(QStringLiteral("清除 %1 的单元格").arg(name),
             QStringLiteral("已清除%1表的 %2 个单元格").arg(name).arg(count));
    });
    connect(table, &PlateTableView::PasteRequested, this, [this, table] { PasteIntoTable(table); });
  }
  connect(BlankBackgroundBox, &QCheckBox::toggled, this, [this](bool on) {
    ShowSummary();
    Say(on ? QStringLiteral("导入时以空白孔的均值作为本底")
           : QStringLiteral("导入时不扣除空白孔的均值"));
  });
  connect(UndoButton, &QPushButton::clicked, this, &PlateImportDialog::Undo);
  connect(RedoButton, &QPushButton::clicked, this, &PlateImportDialog::Redo);
  connect(&m_history, &QUndoStack::indexChanged, this, &PlateImportDialog::ShowUndoButtons);
  connect(Buttons, &QDialogButtonBox::accepted, this, &PlateImportDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &PlateImportDialog::reject);
}

void PlateImportDialog::MirrorSelection(PlateGridView* from, PlateGridView* to) {
  connect(from->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, from, to] {
    if (m_mirroring) return;
    m_mirroring = true;
    to->SelectWells(from->SelectedWells());
    m_mirroring = false;
  });
}

void PlateImportDialog::StartFromLayoutFile(const QString& path) {
  m_layoutFile = path;
  if (path.isEmpty() || m_draft.Sheet.HasLabels()) return;
  if (!QFileInfo(path).isFile()) {
    Say(QStringLiteral("上次使用的布局文件已不存在: ") + QDir::toNativeSeparators(path));
    return;
  }
  if (LoadLayout(path)) {
    m_history.clear();  // the dialog starts from this layout
    Say(QStringLiteral("已读入上次使用的布局: ") + QDir::toNativeSeparators(path));
  }
}

// Another plate than the one the dialog holds starts the dialog's history afresh; its own plate,
// just imported, keeps it.
void PlateImportDialog::ShowRecord(const workbench::PlateRecord& record) {
  BlankBackgroundBox->setChecked(record.BlankBackground);
  const workbench::PlateDraft kept{record.Sheet, record.Standards, record.Dilutions, record.Qcs};
  if (kept == m_draft) return;
  ShowDraft(kept);
  m_history.clear();
}

bool PlateImportDialog::PasteResponses(const QString& text) {
  ResponsesGrid->FinishEditing();
  if (text.isEmpty()) {
    Say(QStringLiteral("剪贴板中没有文本"), true);
    return false;
  }
  const plate::PlateRead<plate::PlateCells> read = plate::ReadPlateCells(text);
  if (!read.Value) {
    Say(QStringLiteral("粘贴的文本不是整板读数 — ") + plate::PlacedPlateIssueWords(read.Error),
        true);
    return false;
  }
  if (!SwitchFormat(read.Value->Format, m_draft.Sheet.LabelsOutside(read.Value->Format)))
    return false;
  m_draft.Sheet.SetResponses(*read.Value);
  m_responsesModel->Refresh();
  Reread();
  int filled = 0;
  for (const QString& cell : m_draft.Sheet.Responses().Texts) filled += cell.isEmpty() ? 0 : 1;
  Record(QStringLiteral("粘贴读数"), QStringLiteral("已粘贴读数: %1, %2 个孔有值")
                                         .arg(plate::FormatWords(m_draft.Sheet.Format()))
                                         .arg(filled));
  return true;
}

bool PlateImportDialog::OpenReaderFile(const QString& path) {
  const QString name = QDir::toNativeSeparators(path);
  core::FileRead read;
  const plate::ReaderFile file = plate::ReadReaderFileAt(path, &read);
  if (!file.Ok()) {
    const QString words = plate::ReaderProblemWords(file, read);
    m_boxes.Show(core::ErrorMessage(QStringLiteral("读板仪文件 %1 不能读入: %2").arg(name, words)));
    Say(QStringLiteral("读板仪文件未读入 — ") + words, true);
    return false;
  }
  workbench::ReaderChoice choice{plate::DefaultBlock(file), std::nullopt};
  if (file.Blocks.size() > 1) {
    ReaderBlocksDialog blocks(file, QFileInfo(path).fileName(), this);
    if (blocks.exec() != QDialog::Accepted) return false;
    choice = blocks.Choice();
  }
  const plate::PlateCells cells = workbench::ReaderResponses(file, choice);
  if (!SwitchFormat(cells.Format, m_draft.Sheet.LabelsOutside(cells.Format))) return false;
  m_draft.Sheet.SetResponses(cells);
  m_responsesModel->Refresh();
  QString taken = workbench::ReaderChoiceWords(file, choice);
  if (file.Layout && file.Layout->Layout.Format == cells.Format && TakeReaderLayout(*file.Layout))
    taken += QStringLiteral("; 布局和标准品浓度取自文件");
  Reread();
  Record(QStringLiteral("读入读板仪文件"),
         QStringLiteral("已读入读板仪文件 %1: %2").arg(name, taken));
  return true;
}

bool PlateImportDialog::TakeReaderLayout(const plate::ReaderLayout& layout) {
  if (m_draft.Sheet.HasLabels()) {
    core::Message question;
    question.caption = QStringLiteral("导入板数据");
    question.text = QStringLiteral("文件中带有布局. 是否用它替换已标记的布局?");
    question.icon = core::MessageIcon::Question;
    question.buttons = core::MessageButtons::YesNo;
    if (m_boxes.Show(question) != core::MessageAnswer::Yes) return false;
  }
  m_draft.Sheet.SetLayout(layout.Layout);
  LayoutChanged();
  workbench::FillReaderTables(layout, m_draft.Standards, m_draft.Dilutions);
  for (PlateTableView* table : {StandardsTable, DilutionsTable}) table->Model().Refresh();
  return true;
}

bool PlateImportDialog::PasteLayout(const QString& text) {
  LayoutGrid->FinishEditing();
  if (text.isEmpty()) {
    Say(QStringLiteral("剪贴板中没有文本"), true);
    return false;
  }
  const plate::PlateRead<plate::PlateLayout> read = plate::ReadPlateLayout(text);
  if (!read.Value) {
    Say(QStringLiteral("粘贴的文本不是布局 — ") + plate::PlacedPlateIssueWords(read.Error), true);
    return false;
  }
  if (!SwitchFormat(read.Value->Format, m_draft.Sheet.ResponsesOutside(read.Value->Format)))
    return false;
  m_draft.Sheet.SetLayout(*read.Value);
  LayoutChanged();
  Record(QStringLiteral("粘贴布局"), QStringLiteral("已粘贴布局"));
  return true;
}

bool PlateImportDialog::LoadLayout(const QString& path) {
  const core::TextFile file = core::ReadTextFile(path);
  if (!file.Ok()) {
    m_boxes.Show(
        core::ErrorMessage(QStringLiteral("无法读取文件 %1: %2")
                               .arg(QDir::toNativeSeparators(path), core::FileProblemWords(file))));
    return false;
  }
  const plate::PlateRead<plate::PlateLayout> read = plate::ReadPlateLayout(file.Decoded.Text);
  if (!read.Value) {
    Say(QStringLiteral("布局文件 %1 不能读入 — ").arg(QDir::toNativeSeparators(path)) +
            plate::PlacedPlateIssueWords(read.Error),
        true);
    return false;
  }
  if (!SwitchFormat(read.Value->Format, m_draft.Sheet.ResponsesOutside(read.Value->Format)))
    return false;
  m_draft.Sheet.SetLayout(*read.Value);
  RememberLayoutFile(path);
  LayoutChanged();
  Record(QStringLiteral("读入布局"),
         QStringLiteral("已读入布局 ") + QDir::toNativeSeparators(path));
  return true;
}

bool PlateImportDialog::SaveLayout(const QString& path) {
  LayoutGrid->FinishEditing();
  const core::FileWrite written =
      core::WriteFileAtomically(path, plate::WritePlateLayout(m_draft.Sheet.Layout()).toUtf8());
  if (!written.Ok()) {
    m_boxes.Show(core::ErrorMessage(
        QStringLiteral("无法写入文件 %1: %2").arg(QDir::toNativeSeparators(path), written.Reason)));
    Say(QStringLiteral("布局未保存"), true);
    return false;
  }
  RememberLayoutFile(path);
  Say(QStringLiteral("已保存布局 ") + QDir::toNativeSeparators(path));
  return true;
}

bool PlateImportDialog::ChangeFormat(const plate::PlateFormat& format) {
  const plate::PlateFormat before = m_draft.Sheet.Format();
  const bool changed = SwitchFormat(
      format, m_draft.Sheet.ResponsesOutside(format) + m_draft.Sheet.LabelsOutside(format));
  const QString words = plate::FormatWords(m_draft.Sheet.Format());
  if (!changed) {
    Say(QStringLiteral("板型未改变, 仍是 ") + words);
  } else if (!(before == m_draft.Sheet.Format())) {
    Record(QStringLiteral("改为 ") + words, QStringLiteral("已改为 ") + words);
  }
  return changed;
}

bool PlateImportDialog::SwitchFormat(const plate::PlateFormat& format, int lost) {
  const auto showFormat = [this] {
    FormatBox->setCurrentIndex(m_draft.Sheet.Format() == plate::kPlate96 ? 0 : 1);
  };
  if (format == m_draft.Sheet.Format()) {
    showFormat();
    return true;
  }
  if (lost > 0) {
    core::Message question;
    question.caption = QStringLiteral("导入板数据");
    question.text =
        QStringLiteral("改为 %1 后, 有 %2 个孔的读数或标签不在板上, 将被删除. 是否继续?")
            .arg(plate::FormatWords(format))
            .arg(lost);
    question.icon = core::MessageIcon::Question;
    question.buttons = core::MessageButtons::YesNo;
    if (m_boxes.Show(question) != core::MessageAnswer::Yes) {
      showFormat();
      return false;
    }
  }
  m_draft.Sheet.SetFormat(format);
  showFormat();
  LayoutChanged();
  FitToScreen();
  return true;
}

std::vector<plate::Well> PlateImportDialog::Selection() const {
  return LayoutGrid->SelectedWells();
}

workbench::LabelNumbering PlateImportDialog::Numbering() const {
  return {ReplicatesBox->value(),
          DirectionBox->currentIndex() == 0 ? workbench::ReplicateDirection::Across
                                            : workbench::ReplicateDirection::Down,
          OrderBox->currentIndex() == 0 ? workbench::SeriesOrder::DownFirst
                                        : workbench::SeriesOrder::AcrossFirst};
}

void PlateImportDialog::MarkRole(plate::WellRole role) {
  LayoutGrid->FinishEditing();
  const std::vector<plate::Well> wells = Selection();
  if (wells.empty()) {
    Say(QStringLiteral("请先在板上选中孔: 拖动鼠标, 或单击行号、列号"), true);
    return;
  }
  const QString first = workbench::StartLabel(m_draft.Sheet.Layout(), wells, role,
                                              m_labelTyped ? LabelEdit->text() : QString());
  workbench::LabelNumbering numbering = Numbering();
  if (role == plate::WellRole::Blank) numbering.Replicates = 0;
  const QStringList labels = m_draft.Sheet.Label(wells, first, numbering);
  m_proposedRole = role;
  m_labelTyped = false;
  LayoutChanged();
  Record(QStringLiteral("标记 ") + LabelRange(labels),
         QStringLiteral("已标记 %1 个孔: %2").arg(wells.size()).arg(LabelRange(labels)));
}

void PlateImportDialog::ApplyLabel() {
  LayoutGrid->FinishEditing();
  const std::vector<plate::Well> wells = Selection();
  const QString label = core::TrimBlanks(LabelEdit->text());
  if (wells.empty() || label.isEmpty()) {
    Say(wells.empty() ? QStringLiteral("请先在板上选中孔: 拖动鼠标, 或单击行号、列号")
                      : QStringLiteral("请输入标签, 或按 标准品 S、空白 B、质控 Q、样品 U"),
        true);
    return;
  }
  const QStringList labels = m_draft.Sheet.Label(wells, label, Numbering());
  LayoutChanged();
  // A numbered label goes on where the series ended.
  if (!workbench::SplitLabelNumber(label).Digits.isEmpty()) {
    LabelEdit->setText(workbench::NumberedLabels(labels.back(), 2).back());
  }
  m_labelTyped = true;
  Record(QStringLiteral("标记 ") + LabelRange(labels),
         QStringLiteral("已标记 %1 个孔: %2").arg(wells.size()).arg(LabelRange(labels)));
}

void PlateImportDialog::ClearSelectedLabels() {
  LayoutGrid->FinishEditing();
  const std::vector<plate::Well> wells = Selection();
  if (wells.empty()) {
    Say(QStringLiteral("请先在板上选中要清除标签的孔"), true);
    return;
  }
  m_draft.Sheet.ClearLabels(wells);
  LayoutChanged();
  Record(QStringLiteral("清除标签"), QStringLiteral("已清除 %1 个孔的标签").arg(wells.size()));
}

void PlateImportDialog::ClearResponses() {
  ResponsesGrid->FinishEditing();
  m_draft.Sheet.ClearResponses(m_draft.Sheet.Wells());
  m_responsesModel->Refresh();
  Reread();
  Record(QStringLiteral("清空读数"), QStringLiteral("已清空读数 (Ctrl+Z 撤销)"));
}

void PlateImportDialog::ClearLayout() {
  LayoutGrid->FinishEditing();
  m_draft.Sheet.ClearLabels(m_draft.Sheet.Wells());
  LayoutChanged();
  Record(QStringLiteral("清空布局"), QStringLiteral("已清空布局 (Ctrl+Z 撤销)"));
}

void PlateImportDialog::Record(const QString& action, const QString& message) {
  core::PushSnapshot<workbench::PlateDraft>(
      m_history, action, m_recorded, m_draft,
      [this](const workbench::PlateDraft& draft) { ShowDraft(draft); });
  m_recorded = m_draft;
  Say(message);
}

void PlateImportDialog::ShowDraft(const workbench::PlateDraft& draft) {
  const bool newFormat = !(draft.Sheet.Format() == m_draft.Sheet.Format());
  m_draft = draft;
  FormatBox->setCurrentIndex(m_draft.Sheet.Format() == plate::kPlate96 ? 0 : 1);
  for (PlateTableView* table : {StandardsTable, DilutionsTable, QcsTable}) table->Model().Refresh();
  LayoutChanged();
  m_recorded = m_draft;
  if (newFormat) FitToScreen();
}

void PlateImportDialog::Undo() {
  FinishEditing();
  if (!m_history.canUndo()) {
    Say(QStringLiteral("没有可以撤销的操作"));
    return;
  }
  const QString action = m_history.undoText();
  m_history.undo();
  Say(QStringLiteral("已撤销: ") + action);
}

void PlateImportDialog::Redo() {
  FinishEditing();
  if (!m_history.canRedo()) {
    Say(QStringLiteral("没有可以重做的操作"));
    return;
  }
  const QString action = m_history.redoText();
  m_history.redo();
  Say(QStringLiteral("已重做: ") + action);
}

void PlateImportDialog::ShowUndoButtons() {
  UndoButton->setEnabled(m_history.canUndo());
  UndoButton->setToolTip(QStringLiteral("撤销 %1 (Ctrl+Z)").arg(m_history.undoText()));
  RedoButton->setEnabled(m_history.canRedo());
  RedoButton->setToolTip(
      QStringLiteral("重做 %1 (Ctrl+Shift+Z 或 Ctrl+Y)").arg(m_history.redoText()));
}

void PlateImportDialog::ProposeLabel(const QString& label) {
  LabelEdit->setText(label);
  m_labelTyped = false;
}

PlateTableView* PlateImportDialog::TableOf(workbench::PlateTableKind kind) const {
  switch (kind) {
    case workbench::PlateTableKind::Standards:
      return StandardsTable;
    case workbench::PlateTableKind::Dilutions:
      return DilutionsTable;
    case workbench::PlateTableKind::Qcs:
      return QcsTable;
  }
  return StandardsTable;
}

void PlateImportDialog::PasteIntoTable(PlateTableView* table) {
  table->FinishEditing();
  const QString text = ClipboardText();
  if (text.isEmpty()) {
    Say(QStringLiteral("剪贴板中没有文本"), true);
    return;
  }
  const workbench::PlateTableSheet::PasteSummary pasted =
      table->Model().Sheet().Paste(table->CurrentRow(), text);
  table->Model().Refresh();
  Reread();
  const QString name = workbench::PlateTableName(table->Model().Sheet().Kind());
  QString message = QStringLiteral("已在%1表中粘贴 %2 行").arg(name).arg(pasted.Rows);
  if (pasted.LinesWithExtras > 0) {
    message += QStringLiteral(" (%1 行多于两列, 多余的列未粘贴)").arg(pasted.LinesWithExtras);
  }
  Record(QStringLiteral("粘贴到") + name, message);
}

void PlateImportDialog::LayoutChanged() {
  if (!m_labelTyped) ProposeLabel(workbench::NextLabel(m_draft.Sheet.Layout(), m_proposedRole));
  for (PlateTableView* table : {StandardsTable, DilutionsTable, QcsTable}) {
    workbench::PlateTableSheet& sheet = table->Model().Sheet();
    sheet.FollowNames(sheet.NamesIn(m_draft.Sheet.Layout()));
    table->Model().Refresh();
  }
  m_layoutModel->Refresh();
  m_responsesModel->Refresh();
  Reread();
}

void PlateImportDialog::Reread() {
  m_import = workbench::ReadPlateImport(m_draft.Sheet, m_draft.Standards, m_draft.Dilutions,
                                        m_draft.Qcs, DecimalChoiceOf(*DecimalBox));
  // Before the plate has responses and labels both, the dialog says what to do, not what fails.
  const bool started = m_draft.Sheet.HasResponses() && m_draft.Sheet.HasLabels();
  const QString reason = workbench::ImportProblemWords(m_import);
  const std::optional<plate::Well> well = started ? m_import.MarkedWell : std::nullopt;
  m_responsesModel->SetMark(well, reason);
  m_layoutModel->SetMark(well, reason);
  for (workbench::PlateTableKind kind :
       {workbench::PlateTableKind::Standards, workbench::PlateTableKind::Dilutions,
        workbench::PlateTableKind::Qcs}) {
    const std::optional<workbench::TableMark>& mark = m_import.MarkedCell;
    const bool here = started && mark && mark->Table == kind;
    TableOf(kind)->Model().SetMark(here ? mark->Row : -1, here ? mark->Column : -1, reason);
  }
  // A well's response stands above its label: both plates take the wider wells.
  const int cellWidth = std::max(ResponsesGrid->TextWidth(), LayoutGrid->TextWidth());
  for (PlateGridView* grid : {ResponsesGrid, LayoutGrid}) grid->SetCellWidth(cellWidth);
  BlankBackgroundBox->setEnabled(m_import.Contents && m_import.Contents->BlankMean);
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(m_import.Readable());
  ShowProblem();
  ShowSummary();
}

void PlateImportDialog::ShowProblem() {
  const bool responses = m_draft.Sheet.HasResponses(), labels = m_draft.Sheet.HasLabels();
  QString hint;
  if (!responses && !labels) {
    hint =
        QStringLiteral("请粘贴酶标仪的读数 (在读数板上按 Ctrl+V), 然后标记布局, 或读入保存的布局");
  } else if (!responses) {
    hint = QStringLiteral("请粘贴酶标仪的读数 (在读数板上按 Ctrl+V)");
  } else if (!labels) {
    hint =
        QStringLiteral("请标记布局: 选中孔后按 标准品 S、空白 B、质控 Q、样品 U, 或粘贴、读入布局");
  }
  if (!hint.isEmpty()) {
    ProblemLine->setStyleSheet(kNeutralLine);
    ProblemLine->setText(hint);
    ProblemLine->show();
  } else if (m_import.Readable()) {
    ProblemLine->clear();
    ProblemLine->hide();
  } else {
    ProblemLine->setStyleSheet(kFailureLine);
    ProblemLine->setText(QStringLiteral("不能导入: ") + workbench::ImportProblemWords(m_import));
    ProblemLine->show();
  }
}

void PlateImportDialog::ShowSummary() {
  if (!m_import.Contents) {
    SummaryLine->clear();
    SummaryLine->hide();
    return;
  }
  const plate::PlateContents& contents = *m_import.Contents;
  QString background;
  if (!contents.BlankMean) {
    background = QStringLiteral("板上没有空白孔, 主窗口的本底设置不变");
  } else if (BlankBackgroundBox->isChecked()) {
    background = QStringLiteral("本底 %1 (空白孔均值)")
                     .arg(workbench::WrittenNumber(*contents.BlankMean, m_digits,
                                                   workbench::Written::InText));
  } else {
    background = QStringLiteral("不扣除空白孔均值, 主窗口的本底设置不变");
  }
  SummaryLine->setText(
      workbench::ImportSummaryWords(contents, m_digits) + QStringLiteral("; ") + background +
      QStringLiteral(".\n按“确定”: 标准品填入主窗口的数据表, 样品和质控填入检测结果窗口."));
  SummaryLine->show();
}

void PlateImportDialog::Say(const QString& message, bool failure) {
  StatusLine->setStyleSheet(failure ? kFailureLine : kNeutralLine);
  StatusLine->setText(message);
}

void PlateImportDialog::RememberLayoutFile(const QString& path) {
  if (path == m_layoutFile) return;
  m_layoutFile = path;
  emit LayoutFileChanged(path);
}

void PlateImportDialog::LoadLayoutClicked() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("读入布局"), m_layoutFile,
                                   QStringLiteral("布局文件 (*.txt *.tsv *.csv);;所有文件 (*)"));
  if (!path.isEmpty()) LoadLayout(path);
}

void PlateImportDialog::OpenReaderFileClicked() {
  const QString path = QFileDialog::getOpenFileName(
      this, QStringLiteral("打开读板仪文件"), QString(),
      QStringLiteral("读板仪文件 (*.txt *.csv *.tsv *.xlsx);;所有文件 (*)"));
  if (!path.isEmpty()) OpenReaderFile(path);
}

void PlateImportDialog::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && urls.front().isLocalFile()) event->acceptProposedAction();
}

void PlateImportDialog::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty() || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  OpenReaderFile(urls.front().toLocalFile());
}

void PlateImportDialog::SaveLayoutClicked() {
  const QString start =
      m_layoutFile.isEmpty() ? QDir::home().filePath(QStringLiteral("布局.txt")) : m_layoutFile;
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("保存布局"), start, QStringLiteral("布局文件 (*.txt);;所有文件 (*)"));
  if (!path.isEmpty()) SaveLayout(path);
}

void PlateImportDialog::FinishEditing() {
  for (PlateGridView* grid : {ResponsesGrid, LayoutGrid}) grid->FinishEditing();
  for (PlateTableView* table : {StandardsTable, DilutionsTable, QcsTable}) table->FinishEditing();
}

void PlateImportDialog::accept() {
  FinishEditing();
  if (!m_import.Readable()) return;
  if (m_importer && !m_importer(m_import, BlankBackgroundBox->isChecked())) return;
  QDialog::accept();
}

bool PlateImportDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == LabelEdit && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ApplyLabel();
      return true;  // not the dialog's OK
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ui
