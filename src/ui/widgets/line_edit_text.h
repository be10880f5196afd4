// Edit boxes that hold a number for the user to read and change: a long number must show its
// first characters (sign, leading digits), not its end, where QLineEdit puts the cursor after
// setting the text and after Tab selects the whole text.
#pragma once

#include <QLineEdit>
#include <QString>

namespace ui {

class NumberEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  // The whole text selected on entry keeps the cursor, and so the view, at the start.
  void focusInEvent(QFocusEvent* event) override;
};

// Sets the text with the cursor at its start, so that the box shows the first characters.
void SetTextShownFromStart(QLineEdit* edit, const QString& text);

}  // namespace ui
