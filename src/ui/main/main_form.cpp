#include "ui/main/main_form.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QSignalBlocker>
#include <utility>
#include <vector>

#include "core/fit/curve_items.h"
#include "core/fit/regress_command.h"
#include "core/report/report_font.h"
#include "core/settings/program_files.h"
#include "core/settings/program_version.h"
#include "core/table/clipboard_text.h"
#include "core/table/table_commands.h"
#include "core/table/transforms.h"
#include "core/window/view_rules.h"
#include "core/window/window_messages.h"
#include "ui/main/compact_combo_style.h"
#include "ui/main/editor_property_form.h"
#include "ui/main/image_property_form.h"
#include "ui/main/param_form.h"
#include "ui/results/assay_window.h"

namespace ui {

namespace {

constexpr int kClientWidth = 627;
constexpr int kClientHeight = 425;
constexpr int kFontPixels = 12;
constexpr int kComboHeight = 22;
constexpr int kEditHeight = 21;
constexpr int kLabelHeight = 16;

// The window font: a CJK face for the Chinese captions, falling back to whatever the system has.
QFont WindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                    QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")});
  font.setPixelSize(kFontPixels);
  return font;
}

// The transform boxes are 81 pixels wide: a pixel smaller, "对数(10为底)" fits beside the arrow.
QFont TransformBoxFont() {
  QFont font = WindowFont();
  font.setPixelSize(kFontPixels - 1);
  return font;
}

// The fixed-pitch font of the grid and the report, in which a Chinese character takes two
// columns.
QFont FixedPitchFont() {
  QFont font;
  font.setFamilies({QStringLiteral("WenQuanYi Zen Hei Mono"),
                    QStringLiteral("Noto Sans Mono CJK SC"), QStringLiteral("NSimSun"),
                    QStringLiteral("SimSun")});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(kFontPixels);
  return font;
}

QLabel* NewLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->move(left, top);
  label->resize(label->sizeHint().width(), kLabelHeight);
  return label;
}

QComboBox* NewComboBox(
    QWidget* parent, const char* name, const QStringList& items, int left, int top, int width) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->addItems(items);
  combo->setMaxVisibleItems(static_cast<int>(items.size()));
  combo->setGeometry(left, top, width, kComboHeight);
  UseCompactComboStyle(combo);
  return combo;
}

QCheckBox* NewCheckBox(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setGeometry(geometry);
  return box;
}

QLineEdit* NewEdit(
    QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
  auto* edit = new QLineEdit(text, parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, kEditHeight);
  return edit;
}

QFrame* NewBevel(QWidget* parent, const char* name, int left, int top, int width) {
  auto* bevel = new QFrame(parent);
  bevel->setObjectName(QString::fromLatin1(name));
  bevel->setFrameShape(QFrame::HLine);
  bevel->setFrameShadow(QFrame::Sunken);
  bevel->setGeometry(left, top, width, 2);
  return bevel;
}

QPushButton* NewButton(QWidget* parent, const char* name, const QString& caption, QRect geometry) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setAutoDefault(true);  // a focused button takes Enter
  return button;
}

QAction* NewAction(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

QStringList CurveCaptions() {
  QStringList captions;
  for (const core::CurveItem& item : core::CurveItems()) captions.append(item.caption);
  return captions;
}

core::ModifierKeys KeysOf(Qt::KeyboardModifiers modifiers) {
  return core::ModifierKeys{modifiers.testFlag(Qt::ControlModifier),
                            modifiers.testFlag(Qt::AltModifier),
                            modifiers.testFlag(Qt::ShiftModifier)};
}

// The report as copy writes it: lines end in a carriage return and a line feed.
QString ReportCopyText(const QString& plainText) {
  QString text = plainText;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(u'\n', QStringLiteral("\r\n"));
  return text;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : TMainForm(core::DefaultPreferencesLocation(), parent) {}

TMainForm::TMainForm(const core::PreferencesLocation& preferencesFile, QWidget* parent)
    : QWidget(parent,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                  Qt::MSWindowsFixedSizeDialogHint),
      m_programFolder(QCoreApplication::applicationDirPath()),
      m_widgetBoxes(this),
      m_controller(preferencesFile, m_widgetBoxes),
      m_fileCommands(new WorkFileCommands(m_controller, m_document, this)) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Kalvora Calc 回归/拟合计算程序 - v ") + core::ProgramVersion());
  setFont(WindowFont());
  setFixedSize(kClientWidth, kClientHeight);
  CreateLeftPanel();
  CreateRightPanel();
  CreateMenus();
  ConnectInputs();
  ConnectCommands();
  ConnectController();
  SetTabOrder();
  FormCreate();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

// The results window goes before the controller it shows.
TMainForm::~TMainForm() { delete m_assayWindow; }

void TMainForm::SetMessageBoxes(core::MessageBoxes* boxes) {
  m_controller.SetMessageBoxes(boxes != nullptr ? *boxes : m_widgetBoxes);
}

void TMainForm::CreateLeftPanel() {
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(2, 8, 188, 409);
  Panel1->installEventFilter(this);
  QWidget* p = Panel1;

  Label1 = NewLabel(p, "Label1", QStringLiteral("回归/拟合模型(&M)     "), 8, 8);
  ComboBox1 = NewComboBox(p, "ComboBox1", CurveCaptions(), 8, 24, 169);
  CheckBox1 =
      NewCheckBox(p, "CheckBox1", QStringLiteral("使用Logistic的一般形式(&G)"), {8, 56, 169, 17});
  CheckBox2 = NewCheckBox(p, "CheckBox2", QStringLiteral("含有常数项(&T)"), {8, 80, 129, 17});
  CheckBox2->setChecked(true);
  Bevel4 = NewBevel(p, "Bevel4", 8, 100, 169);
  CheckBox3 = NewCheckBox(p, "CheckBox3", QStringLiteral("扣除本底(&B)"), {8, 120, 97, 17});
  Edit4 = NewEdit(p, "Edit4", State().Inputs.BackgroundText, 104, 118, 73);
  Edit4->installEventFilter(this);
  Bevel1 = NewBevel(p, "Bevel1", 8, 143, 169);
  Label2 = NewLabel(p, "Label2", QStringLiteral("&X数据列     "), 8, 152);
  Label3 = NewLabel(p, "Label3", QStringLiteral("&Y数据列     "), 96, 152);
  ComboBox2 = NewComboBox(p, "ComboBox2", core::TransformCaptions(), 8, 168, 81);
  ComboBox3 = NewComboBox(p, "ComboBox3", core::TransformCaptions(), 96, 168, 81);
  ComboBox2->setFont(TransformBoxFont());
  ComboBox3->setFont(TransformBoxFont());
  Label5 = NewLabel(p, "Label5", QStringLiteral("名 "), 8, 200);
  Edit2 = NewEdit(p, "Edit2", State().Inputs.XTitle, 24, 197, 65);
  Label6 = NewLabel(p, "Label6", QStringLiteral("名 "), 96, 200);
  Edit3 = NewEdit(p, "Edit3", State().Inputs.YTitle, 112, 197, 65);
  Bevel2 = NewBevel(p, "Bevel2", 8, 223, 169);
  Button1 = NewButton(p, "Button1", QStringLiteral("回归/拟合(&R)"), {8, 232, 169, 25});
  Button1->installEventFilter(this);
  Button8 = NewButton(p, "Button8", QStringLiteral("回归方程(&R)"), {8, 264, 169, 25});
  Button2 = NewButton(p, "Button2", QStringLiteral("由Y计算X"), {8, 296, 81, 25});
  Button3 = NewButton(p, "Button3", QStringLiteral("由X计算Y"), {96, 296, 81, 25});
  Bevel3 = NewBevel(p, "Bevel3", 8, 332, 169);
  Button4 = NewButton(p, "Button4", QStringLiteral("复制(&C)"), {8, 344, 81, 25});
  Button10 = NewButton(p, "Button10", QStringLiteral("粘贴(&P)"), {96, 344, 81, 25});
  Button6 = NewButton(p, "Button6", QStringLiteral("退出(&Q)"), {8, 376, 97, 25});
  QPalette quitPalette = Button6->palette();
  quitPalette.setColor(QPalette::ButtonText, quitPalette.color(QPalette::Highlight));
  Button6->setPalette(quitPalette);
  Button5 = NewButton(p, "Button5", QStringLiteral("帮助(&H)..."), {112, 376, 65, 25});

  Label1->setBuddy(ComboBox1);
  Label2->setBuddy(ComboBox2);
  Label3->setBuddy(ComboBox3);
  CheckBox1->setVisible(false);
  CheckBox2->setVisible(false);
}

void TMainForm::CreateRightPanel() {
  Panel2 = new QFrame(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setGeometry(190, 8, 433, 409);
  // A border two pixels wide leaves the 429 x 405 client area that Image1 fills.
  Panel2->setFrameShape(QFrame::Box);
  Panel2->setFrameShadow(QFrame::Sunken);
  Panel2->setLineWidth(1);
  QWidget* p = Panel2;
  const QRect client = Panel2->contentsRect();

  StringGrid1 = new DataGrid(p);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setFont(FixedPitchFont());
  StringGrid1->setGeometry(8, 8, 290, 393);
  StringGrid1->SetTableModel(&m_controller.TableModel());

  Image1 = new QLabel(p);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(client);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QPixmap blank(client.size());
  blank.fill(Qt::white);
  Image1->setPixmap(blank);
  Image1->setContextMenuPolicy(Qt::CustomContextMenu);

  Label4 = NewLabel(p, "Label4", QStringLiteral("X值:  "), 8, 12);
  Edit1 = NewEdit(p, "Edit1", QString(), 40, 10, 121);
  Button7 = NewButton(p, "Button7", QStringLiteral("计算(&L)"), {168, 8, 75, 25});
  ListView1 = new QTreeWidget(p);
  ListView1->setObjectName(QStringLiteral("ListView1"));
  ListView1->setGeometry(8, 40, 417, 361);
  ListView1->setColumnCount(2);
  ListView1->setHeaderLabels({QStringLiteral("X值"), QStringLiteral("Y值")});
  ListView1->setColumnWidth(0, 120);
  ListView1->setColumnWidth(1, 270);
  ListView1->setRootIsDecorated(false);
  ListView1->setItemsExpandable(false);
  ListView1->setUniformRowHeights(true);
  ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
  ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ListView1->header()->setStretchLastSection(false);

  Button9 = NewButton(p, "Button9", QStringLiteral("清除(&Z)"), {320, 8, 75, 25});

  Memo1 = new QPlainTextEdit(p);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setGeometry(client);
  Memo1->setReadOnly(true);
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TMainForm::CreateMenus() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  MenuCopy = NewAction(PopupMenu1, "MenuCopy", QStringLiteral("复制(&C)"));
  MenuPaste = NewAction(PopupMenu1, "MenuPaste", QStringLiteral("粘贴(&P)"));
  MenuInsert = NewAction(PopupMenu1, "MenuInsert", QStringLiteral("插入单元格(&I)"));
  MenuDelete = NewAction(PopupMenu1, "MenuDelete", QStringLiteral("删除单元格(&D)"));
  MenuInsertLine = NewAction(PopupMenu1, "MenuInsertLine", QStringLiteral("插入行(&L)"));
  MenuDelLine = NewAction(PopupMenu1, "MenuDelLine", QStringLiteral("删除行(&X)"));
  MenuSwapXY = NewAction(PopupMenu1, "MenuSwapXY", QStringLiteral("交换XY列(&W)"));
  MenuClear = NewAction(PopupMenu1, "MenuClear", QStringLiteral("清空数据表(&E)"));
  MenuRegress = NewAction(PopupMenu1, "MenuRegress", QStringLiteral("回归／拟合(&R)"));
  PopupMenu1->addSeparator();
  MenuEditorProperty = NewAction(PopupMenu1, "MenuEditorProperty", QStringLiteral("编辑器属性..."));

  PopupMenu2 = new QMenu(this);
  PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
  MenuImageCopy = NewAction(PopupMenu2, "MenuImageCopy", QStringLiteral("复制图形(&C)"));
  MenuImageProperty = NewAction(PopupMenu2, "MenuImageProperty", QStringLiteral("属性(&P)..."));

  MenuAssayResults = new QAction(QStringLiteral("检测结果(&A)..."), this);
  MenuAssayResults->setObjectName(QStringLiteral("MenuAssayResults"));
  MenuAssayResults->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
  addAction(MenuAssayResults);

  // The work file's commands by their keys; the window's layout has no menu bar.
  addAction(m_fileCommands->OpenAction);
  addAction(m_fileCommands->SaveAction);

  // The grid takes its keys itself (Ctrl+Y keeps its own meaning there): the shortcuts are only
  // shown in the menu.
  const auto gridAction = [this](const char* name, const QKeySequence& keys) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
  };
  MenuExclude = gridAction("MenuExclude", {});
  MenuUndo = gridAction("MenuUndo", QKeySequence(Qt::CTRL | Qt::Key_Z));
  MenuRedo = gridAction("MenuRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  ShowGridExtras();
}

// The entries name the row and the steps they act on.
void TMainForm::ShowGridExtras() {
  const int row = StringGrid1->CurrentRow();
  MenuExclude->setText((Table().IsExcluded(row) ? QStringLiteral("恢复第 %1 行 (取消“×”)(&U)")
                                                : QStringLiteral("排除第 %1 行 (“×”)(&U)"))
                           .arg(row));
  QUndoStack& history = TableModel().History();
  MenuUndo->setText(QStringLiteral("撤销 ") + history.undoText());
  MenuUndo->setEnabled(history.canUndo());
  MenuRedo->setText(QStringLiteral("重做 ") + history.redoText());
  MenuRedo->setEnabled(history.canRedo());
}

// The left panel's inputs go to the controller as they change.
void TMainForm::ConnectInputs() {
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TMainForm::ComboBox1Change);
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
    EditInputs([on](core::CalcInputs& inputs) { inputs.GeneralForm = on; });
  });
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool on) {
    EditInputs([on](core::CalcInputs& inputs) { inputs.ConstantTerm = on; });
  });
  connect(CheckBox3, &QCheckBox::toggled, this, [this](bool on) {
    EditInputs([on](core::CalcInputs& inputs) { inputs.SubtractBackground = on; });
  });
  connect(Edit4, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditInputs([&text](core::CalcInputs& inputs) {
      inputs.BackgroundText = text;
      inputs.BackgroundExact.reset();  // what is typed now is the background
    });
  });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this](int item) {
    EditInputs([item](core::CalcInputs& inputs) { inputs.XTransform = item; });
  });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this](int item) {
    EditInputs([item](core::CalcInputs& inputs) { inputs.YTransform = item; });
  });
  connect(Edit2, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditInputs([&text](core::CalcInputs& inputs) { inputs.XTitle = text; });
  });
  connect(Edit3, &QLineEdit::textChanged, this, [this](const QString& text) {
    EditInputs([&text](core::CalcInputs& inputs) { inputs.YTitle = text; });
  });
}

void TMainForm::EditInputs(const std::function<void(core::CalcInputs&)>& edit) {
  core::CalcInputs inputs = State().Inputs;
  edit(inputs);
  m_controller.SetInputs(inputs);
}

// The grid commits its edit before the controller reads the table; the picture, the end of a
// Regress and a whole new state are shown as the controller reports them.
void TMainForm::ConnectController() {
  m_controller.SetPictureSize(Image1->size());
  connect(&m_controller, &workbench::Controller::PendingEditsWanted, StringGrid1,
          &DataGrid::FinishEditing);
  connect(&m_controller, &workbench::Controller::PictureChanged, this, &TMainForm::ShowPicture);
  connect(&m_controller, &workbench::Controller::RegressFinished, this,
          &TMainForm::RegressFinished);
  connect(&m_controller, &workbench::Controller::Replaced, this, &TMainForm::ShowState);
}

void TMainForm::ConnectCommands() {
  connect(Button1, &QPushButton::clicked, this, &TMainForm::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TMainForm::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TMainForm::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TMainForm::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TMainForm::Button5Click);
  connect(Button6, &QPushButton::clicked, this, &TMainForm::Button6Click);
  connect(Button7, &QPushButton::clicked, this, &TMainForm::Button7Click);
  connect(Button8, &QPushButton::clicked, this, &TMainForm::Button8Click);
  connect(Button9, &QPushButton::clicked, this, &TMainForm::Button9Click);
  connect(Button10, &QPushButton::clicked, this, &TMainForm::Button10Click);

  connect(MenuCopy, &QAction::triggered, this, &TMainForm::Button4Click);
  connect(MenuPaste, &QAction::triggered, this, &TMainForm::Button10Click);
  connect(MenuInsert, &QAction::triggered, this, &TMainForm::MenuInsertClick);
  connect(MenuDelete, &QAction::triggered, this, &TMainForm::MenuDeleteClick);
  connect(MenuInsertLine, &QAction::triggered, this, &TMainForm::MenuInsertLineClick);
  connect(MenuDelLine, &QAction::triggered, this, &TMainForm::MenuDelLineClick);
  connect(MenuSwapXY, &QAction::triggered, this, &TMainForm::MenuSwapXYClick);
  connect(MenuClear, &QAction::triggered, this, &TMainForm::Button9Click);
  connect(MenuRegress, &QAction::triggered, this, &TMainForm::Button1Click);
  connect(MenuImageCopy, &QAction::triggered, this, &TMainForm::Button4Click);
  connect(MenuEditorProperty, &QAction::triggered, this, &TMainForm::MenuEditorPropertyClick);
  connect(MenuImageProperty, &QAction::triggered, this, &TMainForm::MenuImagePropertyClick);
  connect(MenuAssayResults, &QAction::triggered, this, &TMainForm::MenuAssayResultsClick);
  connect(MenuExclude, &QAction::triggered, this, &TMainForm::MenuExcludeClick);
  connect(MenuUndo, &QAction::triggered, this, &TMainForm::UndoTableEdit);
  connect(MenuRedo, &QAction::triggered, this, &TMainForm::RedoTableEdit);

  connect(StringGrid1, &DataGrid::InsertCellKeyPressed, this, &TMainForm::MenuInsertClick);
  connect(StringGrid1, &DataGrid::DeleteCellKeyPressed, this, &TMainForm::MenuDeleteClick);
  connect(StringGrid1, &DataGrid::PasteKeyPressed, this, &TMainForm::Button10Click);
  connect(StringGrid1, &DataGrid::UndoKeyPressed, this, &TMainForm::UndoTableEdit);
  connect(StringGrid1, &DataGrid::RedoKeyPressed, this, &TMainForm::RedoTableEdit);
  connect(StringGrid1, &DataGrid::RowHeadingClicked, this, &TMainForm::StringGrid1HeadingClick);
  connect(StringGrid1, &DataGrid::ContextMenuRequested, this, [this](const QPoint& globalPos) {
    PopupMenu1Popup();
    ShowGridExtras();
    PopupWithExtras(PopupMenu1, {MenuExclude, MenuUndo, MenuRedo, MenuAssayResults}, globalPos);
  });
  connect(Image1, &QLabel::customContextMenuRequested, this, [this](const QPoint& pos) {
    PopupWithExtras(PopupMenu2, {MenuAssayResults}, Image1->mapToGlobal(pos));
  });
}

// Tab order: the rows of the left panel from top to bottom, then the work area.
void TMainForm::SetTabOrder() {
  const std::vector<QWidget*> order = {
      ComboBox1, CheckBox1,   CheckBox2, CheckBox3, Edit4,     ComboBox2, ComboBox3, Edit2,
      Edit3,     Button1,     Button8,   Button2,   Button3,   Button4,   Button10,  Button6,
      Button5,   StringGrid1, Edit1,     Button7,   ListView1, Button9,   Memo1};
  for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// The controller has read the settings file and starts in the table view.
void TMainForm::FormCreate() {
  UpdateView();
  StringGrid1->setFocus();
}

void TMainForm::UpdateView() {
  const core::ViewRules rules = core::ViewRulesFor(State().ViewMode, State().CurveCode);
  StringGrid1->setVisible(rules.gridVisible);
  Image1->setVisible(rules.imageVisible);
  // The report's font is looked up when the report is first shown, not at the start, which
  // needs only the fonts it paints.
  if (rules.memoVisible) Memo1->setFont(core::ReportFont());
  Memo1->setVisible(rules.memoVisible);
  for (QWidget* control : {static_cast<QWidget*>(Label4), static_cast<QWidget*>(Edit1),
                           static_cast<QWidget*>(Button7), static_cast<QWidget*>(ListView1)}) {
    control->setVisible(rules.listControlsVisible);
  }
  for (QWidget* input :
       {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(ComboBox2),
        static_cast<QWidget*>(ComboBox3), static_cast<QWidget*>(CheckBox1),
        static_cast<QWidget*>(CheckBox2), static_cast<QWidget*>(CheckBox3),
        static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4)}) {
    input->setEnabled(rules.inputsEnabled);
  }
  Button2->setVisible(rules.button2Visible);
  Button2->setEnabled(rules.button2Enabled);
  Button3->setVisible(rules.button3Visible);
  Button3->setEnabled(rules.button3Enabled);
  Button7->setDefault(rules.button7Default);
  Button8->setVisible(rules.button8Visible);
  Button8->setEnabled(rules.button8Enabled);
  Button9->setVisible(rules.button9Visible);
  Button10->setEnabled(rules.button10Enabled);
  Button1->setText(rules.button1Caption);
  if (rules.listView) {
    Edit1->clear();
    Edit1->setFocus();
    Label4->setText(rules.label4Caption);
    Label4->resize(Label4->sizeHint().width(), Label4->height());
    ListView1->setHeaderLabels({rules.listColumn0Caption, rules.listColumn1Caption});
    // The stored entries are computed again with the curve fitted last.
    ListView1->clear();
    AppendListRows(core::RecomputeListRows(State()));
  }
}

void TMainForm::AppendListRows(const std::vector<core::ListRow>& rows) {
  for (const core::ListRow& row : rows) {
    new QTreeWidgetItem(ListView1, QStringList{row.entry, row.result});
  }
  ListView1->scrollToBottom();
}

void TMainForm::Button1Click() { AnswerInitialParams(m_controller, m_controller.Regress(), this); }

// The Regress command's last step; a refit from the results window changes the view only when it
// fits.
void TMainForm::RegressFinished(const workbench::RegressReport& report) {
  if (report.Kind == workbench::RegressKind::Refit) {
    if (report.Result.Fitted()) UpdateView();
    return;
  }
  // From the results window the command starts from the table, whatever was on show here; the
  // focus stays in that window.
  if (report.Kind == workbench::RegressKind::FromResults) {
    UpdateView();
    return;
  }
  if (report.Result.Outcome == core::RegressOutcome::Rejected) return;
  UpdateView();
  if (State().ViewMode == core::View::Table) StringGrid1->setFocus();
}

void TMainForm::Button1MouseDown(Qt::KeyboardModifiers modifiers) {
  m_controller.PressRegressButton(KeysOf(modifiers));
}

void TMainForm::ComboBox1Change(int item) {
  if (item < 0 || item >= core::kCurveItemCount) return;
  m_controller.ChooseCurveItem(item);
  ShowCurveOptions(item);
}

void TMainForm::ShowCurveOptions(int item) {
  const core::CurveItem& curve = core::CurveItems()[static_cast<std::size_t>(item)];
  CheckBox1->setVisible(curve.showsGeneralForm);
  CheckBox2->setVisible(curve.showsConstantTerm);
}

void TMainForm::Button2Click() {
  m_controller.SetView(core::View::XFromY);
  UpdateView();
}

void TMainForm::Button3Click() {
  m_controller.SetView(core::View::YFromX);
  UpdateView();
}

// The memo shows the report's CR LF lines as plain lines.
void TMainForm::Button8Click() {
  QString report = m_controller.ReportText();
  Memo1->setPlainText(report.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  m_controller.SetView(core::View::Report);
  UpdateView();
}

void TMainForm::Button4Click() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  switch (State().ViewMode) {
    case core::View::Table:
      StringGrid1->FinishEditing();
      clipboard->setText(core::TableCopyText(Table(), State().Settings));
      break;
    case core::View::Curve:
      clipboard->setImage(Image1->pixmap().toImage());
      break;
    case core::View::XFromY:
    case core::View::YFromX: {
      std::vector<std::pair<QString, QString>> rows;
      for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        rows.emplace_back(item->text(0), item->text(1));
      }
      const QTreeWidgetItem* header = ListView1->headerItem();
      clipboard->setText(core::ListCopyText(header->text(0), header->text(1), rows));
      break;
    }
    case core::View::Report:
      clipboard->setText(ReportCopyText(Memo1->toPlainText()));
      break;
  }
}

// The page is shown in the program's own window: the desktop's opener fails silently where no
// browser is registered for HTML.
void TMainForm::Button5Click() {
  const std::optional<QString> page = core::FindHelpPage(m_programFolder);
  if (!page) {
    m_controller.Boxes().Show(core::HelpOpenFailedMessage());
    return;
  }
  if (m_helpWindow == nullptr) m_helpWindow = new HelpWindow(this);
  if (!m_helpWindow->ShowPage(*page)) m_controller.Boxes().Show(core::HelpOpenFailedMessage());
}

void TMainForm::Button6Click() { close(); }

void TMainForm::Button7Click() {
  AppendListRows(m_controller.AddListEntries(Edit1->text()));
  Edit1->clear();
  Edit1->setFocus();
}

void TMainForm::Button9Click() {
  switch (State().ViewMode) {
    case core::View::Table:
      StringGrid1->FinishEditing();
      core::ClearTable(TableModel());
      StringGrid1->SetCurrentCell(core::DataTable::kXColumn, 1);
      // The current cell may have been (1, 1) all along while the grid showed its last rows.
      StringGrid1->scrollToTop();
      StringGrid1->setFocus();
      break;
    case core::View::XFromY:
    case core::View::YFromX:
      ListView1->clear();
      m_controller.ClearListInputs();
      Edit1->setFocus();
      break;
    default:
      break;
  }
}

void TMainForm::Button10Click() {
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  if (mime == nullptr || !mime->hasText()) return;
  PasteClipboard(mime->text());
}

void TMainForm::PasteClipboard(const QString& text) {
  switch (State().ViewMode) {
    case core::View::Table: {
      StringGrid1->FinishEditing();
      core::PasteRows(TableModel(), StringGrid1->CurrentRow(), text);
      break;
    }
    case core::View::XFromY:
    case core::View::YFromX:
      AppendListRows(m_controller.AddListEntries(text));
      break;
    default:
      break;
  }
}

void TMainForm::Panel1MouseDown(Qt::KeyboardModifiers modifiers) {
  const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier;
  if ((modifiers & all) == all) m_controller.Boxes().Show(core::AboutMessage());
}

void TMainForm::MenuInsertClick() {
  StringGrid1->FinishEditing();
  core::InsertCell(TableModel(), StringGrid1->CurrentColumn(), StringGrid1->CurrentRow());
}

void TMainForm::MenuDeleteClick() {
  StringGrid1->FinishEditing();
  core::DeleteCell(TableModel(), StringGrid1->CurrentColumn(), StringGrid1->CurrentRow());
}

void TMainForm::MenuInsertLineClick() {
  StringGrid1->FinishEditing();
  core::InsertRow(TableModel(), StringGrid1->CurrentRow());
}

void TMainForm::MenuDelLineClick() {
  StringGrid1->FinishEditing();
  core::DeleteRow(TableModel(), StringGrid1->CurrentRow());
}

void TMainForm::MenuSwapXYClick() {
  StringGrid1->FinishEditing();
  core::SwapXY(TableModel(), StringGrid1->CurrentColumn(), StringGrid1->CurrentRow());
}

void TMainForm::StringGrid1HeadingClick(int row) {
  StringGrid1->FinishEditing();
  core::ToggleExclusion(TableModel(), row);
}

void TMainForm::MenuExcludeClick() { StringGrid1HeadingClick(StringGrid1->CurrentRow()); }

void TMainForm::UndoTableEdit() {
  StringGrid1->FinishEditing();
  TableModel().History().undo();
}

void TMainForm::RedoTableEdit() {
  StringGrid1->FinishEditing();
  TableModel().History().redo();
}

void TMainForm::PopupMenu1Popup() {
  if (StringGrid1->CurrentRow() != StringGrid1->PopupRow() ||
      StringGrid1->CurrentColumn() != StringGrid1->PopupCol()) {
    StringGrid1->SetCurrentCell(StringGrid1->PopupCol(), StringGrid1->PopupRow());
  }
}

// A work file with unsaved changes is offered for saving before the window's own question.
bool TMainForm::FormCloseQuery() {
  StringGrid1->FinishEditing();
  return m_fileCommands->MayClose() && core::MayCloseWindow(Table(), m_controller.Boxes());
}

// A settings file that cannot be written is not reported: the settings are only lost. The
// recovery copy goes with the clean close.
void TMainForm::FormClose() {
  if (m_assayWindow != nullptr && m_assayWindow->isVisible()) m_assayWindow->RememberPlace();
  m_controller.StorePreferences();
  if (m_recovery) {
    m_document.KeepRecoveryCopies(nullptr);
    m_recovery->Remove();
  }
}

void TMainForm::KeepRecoveryCopies(const QString& folder) {
  m_recovery = std::make_unique<workbench::RecoveryCopies>(folder);
  for (const QString& copy : m_recovery->Orphans()) {
    core::Message question;
    question.caption = QStringLiteral("恢复");
    question.text =
        QStringLiteral("程序上次未正常退出. 是否恢复当时未保存的工作 (%1)?")
            .arg(QFileInfo(copy).lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    question.icon = core::MessageIcon::Question;
    question.buttons = core::MessageButtons::YesNo;
    const bool restore = m_controller.Boxes().Show(question) == core::MessageAnswer::Yes;
    if (restore) AnswerInitialParams(m_controller, m_document.Restore(copy).Question, this);
    workbench::RecoveryCopies::Discard(copy);
    if (restore) break;
  }
  m_document.KeepRecoveryCopies(m_recovery.get());
}

void TMainForm::DrawCurve() { m_controller.DrawCurve(); }

void TMainForm::ShowPicture() { Image1->setPixmap(QPixmap::fromImage(m_controller.Picture())); }

void TMainForm::MenuEditorPropertyClick() {
  const std::optional<core::Preferences> edited = EditEditorProperties(State().Settings, this);
  if (!edited) return;
  m_controller.SetPreferences(*edited);
}

// Reached from the curve view only, so the new choices apply to the picture on show.
void TMainForm::MenuImagePropertyClick() {
  const std::optional<core::Preferences> edited =
      EditImageProperties(State().Settings, m_controller.Boxes(), this);
  if (!edited) return;
  m_controller.SetPreferences(*edited);
  DrawCurve();
}

void TMainForm::MenuAssayResultsClick() {
  if (m_assayWindow == nullptr)
    m_assayWindow = new AssayWindow(m_controller, *m_fileCommands, this);
  m_assayWindow->show();
  m_assayWindow->raise();
  m_assayWindow->activateWindow();
}

// The context menus keep their own items; the others join them while shown.
void TMainForm::PopupWithExtras(QMenu* menu,
                                const QList<QAction*>& extras,
                                const QPoint& globalPos) {
  QAction* separator = menu->addSeparator();
  menu->addActions(extras);
  menu->exec(globalPos);
  for (QAction* extra : extras) menu->removeAction(extra);
  menu->removeAction(separator);
  delete separator;
}

// A table put in place as a whole shows from its first cell.
void TMainForm::ShowState() {
  ShowInputs(State().Inputs);
  UpdateView();
  StringGrid1->SetCurrentCell(core::DataTable::kXColumn, 1);
  StringGrid1->scrollToTop();
}

// The widgets take the inputs without handing them back to the controller.
void TMainForm::ShowInputs(const core::CalcInputs& inputs) {
  const QSignalBlocker blockers[] = {
      QSignalBlocker(ComboBox1), QSignalBlocker(CheckBox1), QSignalBlocker(CheckBox2),
      QSignalBlocker(CheckBox3), QSignalBlocker(Edit4),     QSignalBlocker(ComboBox2),
      QSignalBlocker(ComboBox3), QSignalBlocker(Edit2),     QSignalBlocker(Edit3)};
  ComboBox1->setCurrentIndex(inputs.CurveItem);
  ShowCurveOptions(inputs.CurveItem);
  CheckBox1->setChecked(inputs.GeneralForm);
  CheckBox2->setChecked(inputs.ConstantTerm);
  CheckBox3->setChecked(inputs.SubtractBackground);
  Edit4->setText(inputs.BackgroundText);
  // The box holds the short text, its tooltip the whole value the fit subtracts.
  Edit4->setToolTip(
      inputs.BackgroundExact
          ? QStringLiteral("空白孔均值 %1")
                .arg(QString::number(*inputs.BackgroundExact, 'g', QLocale::FloatingPointShortest))
          : QString());
  Edit4->setCursorPosition(0);
  ComboBox2->setCurrentIndex(inputs.XTransform);
  ComboBox3->setCurrentIndex(inputs.YTransform);
  if (Edit2->text() != inputs.XTitle) Edit2->setText(inputs.XTitle);
  if (Edit3->text() != inputs.YTitle) Edit3->setText(inputs.YTitle);
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// In the list views Enter computes the typed entries wherever the focus is; a focused button
// takes Enter for itself first.
void TMainForm::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && Button7->isDefault() && Button7->isVisible()) {
    Button7->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == Button1) Button1MouseDown(mouse->modifiers());
    if (watched == Panel1) Panel1MouseDown(mouse->modifiers());
  } else if (event->type() == QEvent::MouseButtonDblClick && watched == Edit4) {
    Edit4->selectAll();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ui
