#include "ui/widgets/open_editor.h"

#include <QAbstractItemDelegate>

namespace ui {

// Through the delegate's signals, which the view answers with its own (protected) commit and
// close, at once rather than queued as the delegate does on Return.
void CommitOpenEditor(QAbstractItemView& view) {
  const QModelIndex current = view.currentIndex();
  QWidget* editor = view.indexWidget(current);
  if (editor == nullptr) return;
  QAbstractItemDelegate* delegate = view.itemDelegateForIndex(current);
  emit delegate->commitData(editor);
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

}  // namespace ui
