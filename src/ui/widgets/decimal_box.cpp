#include "ui/widgets/decimal_box.h"

#include <algorithm>
#include <iterator>

namespace ui {

namespace {

// The choices of the box, in its order.
constexpr core::DecimalChoice kDecimalChoices[] = {
    core::DecimalChoice::Evidence, core::DecimalChoice::Comma, core::DecimalChoice::Point};

}  // namespace

QComboBox* NewDecimalBox(const char* name, const QString& tip) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(name));
  box->addItems(
      {QStringLiteral("按数值判断"), QStringLiteral("逗号 (0,5)"), QStringLiteral("句点 (0.5)")});
  box->setToolTip(tip);
  return box;
}

core::DecimalChoice DecimalChoiceOf(const QComboBox& box) {
  const int last = static_cast<int>(std::size(kDecimalChoices)) - 1;
  return kDecimalChoices[std::clamp(box.currentIndex(), 0, last)];
}

}  // namespace ui
