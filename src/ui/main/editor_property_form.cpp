#include "ui/main/editor_property_form.h"

#include <QLineEdit>

#include "ui/widgets/dialog_font.h"

namespace ui {
namespace {

constexpr int kMaxShownDecimals = 10;

// Typing is refused: the value changes only by the arrows (buttons, keys or wheel).
class SteppingSpinBox : public QSpinBox {
 public:
  explicit SteppingSpinBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
};

QLabel* PlacedLabel(const QString& text, QWidget* parent, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

TEditorPropertyForm::TEditorPropertyForm(const core::Preferences& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
  setWindowTitle(QStringLiteral("编辑器属性"));
  setFont(DialogFont());
  setFixedSize(385, 154);

  Bevel1 = new QFrame(this);
  Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Bevel1->setGeometry(8, 8, 369, 105);

  CheckBox1 = new QCheckBox(QStringLiteral("使用固定小数位数格式显示"), this);
  CheckBox1->move(16, 16);
  CheckBox1->adjustSize();
  Label1 = PlacedLabel(QStringLiteral("小数位数"), this, 248, 16);
  SpinEdit1 = new SteppingSpinBox(this);
  SpinEdit1->setRange(0, kMaxShownDecimals);
  SpinEdit1->setGeometry(312, 12, 49, SpinEdit1->sizeHint().height());
  Label1->setBuddy(SpinEdit1);

  Label2 = PlacedLabel(QStringLiteral("普通文本颜色"), this, 16, 48);
  ColorBox1 = new TColorBox(this);
  ColorBox1->setGeometry(16, 64, 145, ColorBox1->sizeHint().height());
  Label2->setBuddy(ColorBox1);
  Label3 = PlacedLabel(QStringLiteral("非数字格式文本颜色"), this, 216, 48);
  ColorBox2 = new TColorBox(this);
  ColorBox2->setGeometry(216, 64, 145, ColorBox2->sizeHint().height());
  Label3->setBuddy(ColorBox2);

  Button1 = new QPushButton(QStringLiteral("确定(&O)"), this);
  Button1->setGeometry(208, 120, 75, 25);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("取消(&C)"), this);
  Button2->setGeometry(296, 120, 75, 25);
  connect(Button1, &QPushButton::clicked, this, &TEditorPropertyForm::accept);
  connect(Button2, &QPushButton::clicked, this, &TEditorPropertyForm::reject);

  CheckBox1->setChecked(settings.FixedDecPoint);
  SpinEdit1->setValue(settings.Decimals);  // held within 0..10
  ColorBox1->SetSelected(settings.NumColor);
  ColorBox2->SetSelected(settings.NANColor);
}

core::Preferences TEditorPropertyForm::Settings() const {
  core::Preferences settings = m_settings;
  settings.FixedDecPoint = CheckBox1->isChecked();
  settings.Decimals = SpinEdit1->value();
  settings.NumColor = ColorBox1->Selected();
  settings.NANColor = ColorBox2->Selected();
  return settings;
}

std::optional<core::Preferences> EditEditorProperties(const core::Preferences& settings,
                                                      QWidget* parent) {
  TEditorPropertyForm form(settings, parent);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  return form.Settings();
}

}  // namespace ui
