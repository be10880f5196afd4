#include "ui/main/param_form.h"

#include <algorithm>
#include <vector>

#include "core/window/float_text.h"
#include "ui/widgets/dialog_font.h"
#include "ui/widgets/line_edit_text.h"

namespace ui {
namespace {

struct Place {
  int Left;
  int Top;
};

// Label k and edit k of the group box, in design order: three on the first row, two below.
constexpr std::array<Place, TParamForm::kMaxParams> kLabelPlaces = {
    Place{8, 16}, Place{128, 16}, Place{248, 16}, Place{8, 64}, Place{128, 64}};
constexpr std::array<Place, TParamForm::kMaxParams> kEditPlaces = {
    Place{8, 32}, Place{128, 32}, Place{248, 32}, Place{8, 80}, Place{128, 80}};

// The general format with up to 15 significant digits.
QString ValueText(double value) { return QString::number(value, 'g', 15); }

}  // namespace

TParamForm::TParamForm(core::MessageBoxes& boxes, QWidget* parent)
    : QDialog(parent), m_boxes(boxes) {
  setWindowTitle(QStringLiteral("回归参数初值修改"));
  setFont(DialogFont());
  setFixedSize(385, 172);

  GroupBox1 = new QGroupBox(QStringLiteral("参数"), this);
  GroupBox1->setGeometry(16, 16, 361, 113);
  for (int k = 0; k < kMaxParams; ++k) {
    m_labels[k] = new QLabel(QStringLiteral("参数&%1   ").arg(k + 1), GroupBox1);
    m_labels[k]->move(kLabelPlaces[k].Left, kLabelPlaces[k].Top);
    m_labels[k]->adjustSize();
    m_edits[k] = new NumberEdit(QStringLiteral("---"), GroupBox1);
    m_edits[k]->setGeometry(kEditPlaces[k].Left, kEditPlaces[k].Top, 105, 21);
    m_labels[k]->setBuddy(m_edits[k]);
    m_labels[k]->setEnabled(k == 0);
    m_edits[k]->setEnabled(k == 0);
    if (k > 0) setTabOrder(m_edits[k - 1], m_edits[k]);
  }
  Label1 = m_labels[0];
  Label2 = m_labels[1];
  Label3 = m_labels[2];
  Label4 = m_labels[3];
  Label5 = m_labels[4];
  Edit1 = m_edits[0];
  Edit2 = m_edits[1];
  Edit3 = m_edits[2];
  Edit4 = m_edits[3];
  Edit5 = m_edits[4];

  Button1 = new QPushButton(QStringLiteral("修改(&M)"), this);
  Button1->setGeometry(256, 136, 57, 25);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("继续(&C)"), this);
  Button2->setGeometry(320, 136, 57, 25);
  Button2->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &TParamForm::accept);
  connect(Button2, &QPushButton::clicked, this, &TParamForm::reject);
  Edit1->setFocus();
}

void TParamForm::SetParams(std::span<const std::string> captions, std::span<const double> values) {
  m_count = std::clamp(static_cast<int>(std::min(captions.size(), values.size())), 1, kMaxParams);
  for (int k = 0; k < m_count; ++k) {
    m_labels[k]->setText(QString::fromStdString(captions[k]));
    m_labels[k]->adjustSize();
    SetTextShownFromStart(m_edits[k], ValueText(values[k]));
    m_labels[k]->setEnabled(true);
    m_edits[k]->setEnabled(true);
    m_values[k] = values[k];
  }
}

void TParamForm::done(int result) {
  if (result == QDialog::Accepted && !FormCloseQuery()) return;
  QDialog::done(result);
}

bool TParamForm::FormCloseQuery() {
  for (int k = 0; k < m_count; ++k) {
    const std::optional<double> value = core::TextToFloat(m_edits[k]->text());
    if (!value) {
      m_boxes.Show(core::ErrorMessage(QStringLiteral("你所输入的不是数字格式, 请重新检查输入")));
      return false;
    }
    m_values[k] = *value;
  }
  return true;
}

catalogue::InitialParamsAnswer AskInitialParams(const catalogue::InitialParamsQuestion& question,
                                                core::MessageBoxes& boxes,
                                                QWidget* parent) {
  TParamForm form(boxes, parent);
  form.SetParams(question.Captions, question.Values);
  if (form.exec() != QDialog::Accepted) return std::nullopt;
  std::vector<double> values;
  for (int k = 0; k < form.ParamCount(); ++k) values.push_back(form.Value(k));
  return values;
}

void AnswerInitialParams(workbench::Controller& controller,
                         std::optional<catalogue::InitialParamsQuestion> question,
                         QWidget* parent) {
  while (question) {
    question =
        controller.AnswerInitialParams(AskInitialParams(*question, controller.Boxes(), parent));
  }
}

}  // namespace ui
