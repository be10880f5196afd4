// The editor properties dialog "编辑器属性": how the data table shows numbers (fixed decimals or
// as typed) and the colours of number and non-number cells.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <optional>

#include "core/settings/preferences.h"
#include "ui/main/color_box.h"

namespace ui {

class TEditorPropertyForm : public QDialog {
  Q_OBJECT

 public:
  explicit TEditorPropertyForm(const core::Preferences& settings, QWidget* parent = nullptr);

  // The settings with the four values of the controls.
  core::Preferences Settings() const;

  QFrame* Bevel1;
  QCheckBox* CheckBox1;  // "使用固定小数位数格式显示"
  QLabel* Label1;
  QSpinBox* SpinEdit1;  // decimals, 0..10, changed only by stepping
  QLabel* Label2;
  TColorBox* ColorBox1;  // numbers
  QLabel* Label3;
  TColorBox* ColorBox2;  // anything else
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel

 private:
  core::Preferences m_settings;
};

// Shows the dialog modally over parent: the edited settings after OK, nothing after Cancel.
std::optional<core::Preferences> EditEditorProperties(const core::Preferences& settings,
                                                      QWidget* parent);

}  // namespace ui
