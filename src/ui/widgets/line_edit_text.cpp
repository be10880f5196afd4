#include "ui/widgets/line_edit_text.h"

namespace ui {

void NumberEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const int length = static_cast<int>(text().size());
  if (length > 0 && selectedText().size() == length) setSelection(length, -length);
}

void SetTextShownFromStart(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  edit->setCursorPosition(0);
}

}  // namespace ui
