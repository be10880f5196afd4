#include "ui/main/radio_group.h"

namespace ui {
namespace {

constexpr int kFirstItemTop = 16;
constexpr int kItemPitch = 22;
constexpr int kItemHeight = 20;
constexpr int kItemLeft = 8;

}  // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), m_buttons(new QButtonGroup(this)) {
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    button->move(kItemLeft, kFirstItemTop + i * kItemPitch);
    m_buttons->addButton(button, i);
  }
  connect(m_buttons, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

void TRadioGroup::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  for (QAbstractButton* button : m_buttons->buttons()) {
    button->resize(width() - 2 * kItemLeft, kItemHeight);
  }
}

int TRadioGroup::ItemIndex() const { return m_buttons->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* button = m_buttons->button(index)) button->setChecked(true);
}

QRadioButton* TRadioGroup::Item(int index) const {
  return static_cast<QRadioButton*>(m_buttons->button(index));
}

}  // namespace ui
