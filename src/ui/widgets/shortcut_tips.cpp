#include "ui/widgets/shortcut_tips.h"

#include <QAction>
#include <QRegularExpression>
#include <QStringList>

namespace ui {

namespace {

// "读入CSV(&O)..." as a tooltip says it: "读入CSV".
QString CaptionWords(const QString& caption) {
  static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&|\\.\\.\\.$"));
  return QString(caption).remove(mnemonic).trimmed();
}

}  // namespace

void GiveKeys(QAbstractButton& button, const QList<QKeySequence>& keys) {
  for (const QKeySequence& key : keys) {
    auto* action = new QAction(&button);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &button, &QAbstractButton::click);
    button.addAction(action);
  }
  QStringList names;
  for (const QKeySequence& key : keys) names << key.toString(QKeySequence::NativeText);
  const QKeySequence mnemonic = QKeySequence::mnemonic(button.text());
  if (!mnemonic.isEmpty()) names << mnemonic.toString(QKeySequence::NativeText);
  const QString tip = button.toolTip().isEmpty() ? CaptionWords(button.text()) : button.toolTip();
  button.setToolTip(tip + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')');
}

}  // namespace ui
