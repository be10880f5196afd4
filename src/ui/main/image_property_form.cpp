#include "ui/main/image_property_form.h"

#include <QFontMetrics>
#include <array>
#include <tuple>

#include "ui/widgets/dialog_font.h"
#include "ui/widgets/line_edit_text.h"

namespace ui {
namespace {

constexpr int kEditWidth = 73;
constexpr int kEditHeight = 21;
constexpr int kColorBoxWidth = 97;
constexpr int kColorLabelWidth = 97;  // the blanks that pad the captions may be cut
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kNoteWidth = 336 - 48 - 4;  // from the note's left to just before the OK button

QStringList ShownValueItems() { return {QStringLiteral("原值"), QStringLiteral("转换后的值")}; }

QStringList ScaleItems() { return {QStringLiteral("自动"), QStringLiteral("手动")}; }

QLabel* PlacedLabel(const QString& text, QWidget* parent, int left, int top, int maxWidth = 0) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  if (maxWidth > 0 && label->width() > maxWidth) label->resize(maxWidth, label->height());
  return label;
}

// The note must end before the OK button; where the font's Latin letters are wider than the
// layout assumed, the note's font gets a pixel smaller until its text (blanks aside) fits.
void FitTextToWidth(QLabel* label, int width) {
  QFont font = label->font();
  const QString text = label->text().trimmed();
  constexpr int kSmallestPixelSize = 9;
  while (QFontMetrics(font).horizontalAdvance(text) > width &&
         font.pixelSize() > kSmallestPixelSize) {
    font.setPixelSize(font.pixelSize() - 1);
  }
  label->setFont(font);
  label->adjustSize();
  label->resize(width, label->height());
}

QLineEdit* PlacedEdit(QWidget* parent, int left, int top) {
  auto* edit = new NumberEdit(parent);
  edit->setGeometry(left, top, kEditWidth, kEditHeight);
  return edit;
}

TColorBox* PlacedColorBox(QLabel* label, QWidget* parent, int left, int top) {
  auto* box = new TColorBox(parent);
  box->setGeometry(left, top, kColorBoxWidth, box->sizeHint().height());
  label->setBuddy(box);
  return box;
}

QPushButton* PlacedButton(const QString& text, QWidget* parent, int left, int top) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(left, top, kButtonWidth, kButtonHeight);
  return button;
}

// The group of one axis: shown values, automatic or manual range, the three range edits with
// their labels and the grid-line check box, created in tab order.
struct AxisControls {
  QGroupBox* group;
  TRadioGroup* shown;
  TRadioGroup* scale;
  std::array<QLabel*, 3> labels;
  std::array<QLineEdit*, 3> edits;
  QCheckBox* grid;
};

AxisControls CreateAxisControls(QWidget* parent,
                                int left,
                                const QString& title,
                                const QString& scaleTitle,
                                const std::array<QString, 3>& rangeLabels) {
  constexpr std::array kRangeLefts = {8, 88, 168};
  AxisControls axis{};
  axis.group = new QGroupBox(title, parent);
  axis.group->setGeometry(left, 8, 249, 177);
  axis.shown = new TRadioGroup(QStringLiteral("显示的值"), ShownValueItems(), axis.group);
  axis.shown->setGeometry(8, 24, 113, 65);
  axis.scale = new TRadioGroup(scaleTitle, ScaleItems(), axis.group);
  axis.scale->setGeometry(128, 24, 113, 65);
  for (int i = 0; i < 3; ++i) {
    axis.labels[i] = PlacedLabel(rangeLabels[i], axis.group, kRangeLefts[i], 96);
  }
  for (int i = 0; i < 3; ++i) axis.edits[i] = PlacedEdit(axis.group, kRangeLefts[i], 112);
  axis.grid = new QCheckBox(QStringLiteral("显示网格线"), axis.group);
  axis.grid->move(8, 144);
  axis.grid->adjustSize();
  return axis;
}

}  // namespace

TImagePropertyForm::TImagePropertyForm(const core::Preferences& settings,
                                       core::MessageBoxes& messageBoxes,
                                       QWidget* parent)
    : QDialog(parent), m_settings(settings), m_messageBoxes(messageBoxes) {
  setWindowTitle(QStringLiteral("图形属性"));
  setFont(DialogFont());
  setFixedSize(521, 274);

  AxisControls x = CreateAxisControls(
      this, 8, QStringLiteral("X数据系列"), QStringLiteral("X轴数值"),
      {QStringLiteral("起始  "), QStringLiteral("结束    "), QStringLiteral("增量   ")});
  GroupBox1 = x.group;
  RadioGroup1 = x.shown;
  RadioGroup3 = x.scale;
  std::tie(Label6, Label7, Label8) = std::tie(x.labels[0], x.labels[1], x.labels[2]);
  std::tie(Edit1, Edit2, Edit3) = std::tie(x.edits[0], x.edits[1], x.edits[2]);
  CheckBox1 = x.grid;

  AxisControls y = CreateAxisControls(
      this, 264, QStringLiteral("Y数据系列"), QStringLiteral("Y轴数值"),
      {QStringLiteral("起始  "), QStringLiteral("结束  "), QStringLiteral("增量    ")});
  GroupBox2 = y.group;
  RadioGroup2 = y.shown;
  RadioGroup4 = y.scale;
  std::tie(Label9, Label10, Label11) = std::tie(y.labels[0], y.labels[1], y.labels[2]);
  std::tie(Edit4, Edit5, Edit6) = std::tie(y.edits[0], y.edits[1], y.edits[2]);
  CheckBox2 = y.grid;

  // Created left to right, the order in which Tab visits them.
  Label1 = PlacedLabel(QStringLiteral("边框颜色(&F)     "), this, 8, 192, kColorLabelWidth);
  ColorBox1 = PlacedColorBox(Label1, this, 8, 208);
  Label2 = PlacedLabel(QStringLiteral("网格线颜色(&G)        "), this, 108, 192, kColorLabelWidth);
  ColorBox2 = PlacedColorBox(Label2, this, 108, 208);
  Label5 = PlacedLabel(QStringLiteral("数值颜色(&F)     "), this, 208, 192, kColorLabelWidth);
  ColorBox5 = PlacedColorBox(Label5, this, 208, 208);
  Label3 = PlacedLabel(QStringLiteral("曲线颜色(&V)        "), this, 312, 192, kColorLabelWidth);
  ColorBox3 = PlacedColorBox(Label3, this, 312, 208);
  Label4 = PlacedLabel(QStringLiteral("数据点颜色(&D)       "), this, 416, 192, kColorLabelWidth);
  ColorBox4 = PlacedColorBox(Label4, this, 416, 208);

  Label13 = PlacedLabel(QStringLiteral("注： "), this, 8, 240);
  Label12 = PlacedLabel(QStringLiteral("X及Y轴的起始、结束及增量的手动设置值为转换后的值        "),
                        this, 48, 240);
  FitTextToWidth(Label12, kNoteWidth);
  Button1 = PlacedButton(QStringLiteral("确定(&O)"), this, 336, 240);
  Button1->setDefault(true);
  Button2 = PlacedButton(QStringLiteral("取消(&C)"), this, 424, 240);

  connect(RadioGroup3, &TRadioGroup::Clicked, this, &TImagePropertyForm::RadioGroup3Click);
  connect(RadioGroup4, &TRadioGroup::Clicked, this, &TImagePropertyForm::RadioGroup4Click);
  connect(Button1, &QPushButton::clicked, this, &TImagePropertyForm::accept);
  connect(Button2, &QPushButton::clicked, this, &TImagePropertyForm::reject);

  ShowChoices(core::ImagePropertyChoicesFor(settings));
}

void TImagePropertyForm::ShowChoices(const core::ImagePropertyChoices& choices) {
  RadioGroup1->SetItemIndex(choices.XShowTransformed ? 1 : 0);
  RadioGroup2->SetItemIndex(choices.YShowTransformed ? 1 : 0);
  CheckBox1->setChecked(choices.XPlotGrid);
  CheckBox2->setChecked(choices.YPlotGrid);
  ColorBox1->SetSelected(choices.FrameColor);
  ColorBox2->SetSelected(choices.GridColor);
  ColorBox3->SetSelected(choices.CurveColor);
  ColorBox4->SetSelected(choices.PointColor);
  ColorBox5->SetSelected(choices.ValColor);
  RadioGroup3->SetItemIndex(choices.XManual ? 1 : 0);
  RadioGroup4->SetItemIndex(choices.YManual ? 1 : 0);
  SetTextShownFromStart(Edit1, choices.XStart);
  SetTextShownFromStart(Edit2, choices.XEnd);
  SetTextShownFromStart(Edit3, choices.XStep);
  SetTextShownFromStart(Edit4, choices.YStart);
  SetTextShownFromStart(Edit5, choices.YEnd);
  SetTextShownFromStart(Edit6, choices.YStep);
  RadioGroup3Click();
  RadioGroup4Click();
}

core::ImagePropertyChoices TImagePropertyForm::Choices() const {
  core::ImagePropertyChoices choices;
  choices.XShowTransformed = RadioGroup1->ItemIndex() == 1;
  choices.YShowTransformed = RadioGroup2->ItemIndex() == 1;
  choices.XManual = RadioGroup3->ItemIndex() == 1;
  choices.YManual = RadioGroup4->ItemIndex() == 1;
  choices.XStart = Edit1->text();
  choices.XEnd = Edit2->text();
  choices.XStep = Edit3->text();
  choices.YStart = Edit4->text();
  choices.YEnd = Edit5->text();
  choices.YStep = Edit6->text();
  choices.XPlotGrid = CheckBox1->isChecked();
  choices.YPlotGrid = CheckBox2->isChecked();
  choices.FrameColor = ColorBox1->Selected();
  choices.GridColor = ColorBox2->Selected();
  choices.CurveColor = ColorBox3->Selected();
  choices.PointColor = ColorBox4->Selected();
  choices.ValColor = ColorBox5->Selected();
  return choices;
}

void TImagePropertyForm::RadioGroup3Click() {
  const bool manual = RadioGroup3->ItemIndex() == 1;
  for (QLineEdit* edit : {Edit1, Edit2, Edit3}) edit->setEnabled(manual);
}

void TImagePropertyForm::RadioGroup4Click() {
  const bool manual = RadioGroup4->ItemIndex() == 1;
  for (QLineEdit* edit : {Edit4, Edit5, Edit6}) edit->setEnabled(manual);
}

// A refused range keeps the dialog open with the user's text in place, and the edit concerned
// gets the focus.
bool TImagePropertyForm::FormCloseQuery() {
  const core::ImagePropertyChoices choices = Choices();
  if (const std::optional<core::ImagePropertyRefusal> refusal =
          core::RefuseImagePropertyChoices(choices)) {
    m_messageBoxes.Show(core::ErrorMessage(refusal->message));
    QLineEdit* edit = std::array{Edit1, Edit2, Edit3, Edit4, Edit5, Edit6}.at(refusal->edit);
    edit->setFocus();
    edit->selectAll();
    return false;
  }
  m_settings = core::ApplyImagePropertyChoices(m_settings, choices).value_or(m_settings);
  return true;
}

void TImagePropertyForm::accept() {
  if (FormCloseQuery()) QDialog::accept();
}

std::optional<core::Preferences> EditImageProperties(const core::Preferences& settings,
                                                     core::MessageBoxes& messageBoxes,
                                                     QWidget* parent) {
  TImagePropertyForm form(settings, messageBoxes, parent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Settings();
}

}  // namespace ui
