// The graph properties dialog "图形属性": tick label values, automatic or manual axis ranges, grid
// lines and the plot's colours. It takes the settings and hands back an edited copy; the logic
// of what OK means lives in core::ApplyImagePropertyChoices.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/message_boxes.h"
#include "core/plot/image_properties.h"
#include "core/settings/preferences.h"
#include "ui/main/color_box.h"
#include "ui/main/radio_group.h"

namespace ui {

class TImagePropertyForm : public QDialog {
  Q_OBJECT

 public:
  TImagePropertyForm(const core::Preferences& settings,
                     core::MessageBoxes& messageBoxes,
                     QWidget* parent = nullptr);

  // The settings with the choices applied; meaningful once the dialog closed with OK.
  const core::Preferences& Settings() const { return m_settings; }

  // Enable the range edits of an axis exactly when its range is manual.
  void RadioGroup3Click();
  void RadioGroup4Click();
  // Whether OK may close the dialog: the ranges of a manual axis must be numbers that can be
  // drawn; otherwise the error box says why and the dialog stays.
  bool FormCloseQuery();

  QGroupBox* GroupBox1;
  TRadioGroup* RadioGroup1;  // X tick labels: "原值", "转换后的值"
  TRadioGroup* RadioGroup3;  // X range: "自动", "手动"
  QLabel *Label6, *Label7, *Label8;
  QLineEdit *Edit1, *Edit2, *Edit3;  // X start, end, step
  QCheckBox* CheckBox1;              // vertical grid lines
  QGroupBox* GroupBox2;
  TRadioGroup* RadioGroup2;
  TRadioGroup* RadioGroup4;
  QLabel *Label9, *Label10, *Label11;
  QLineEdit *Edit4, *Edit5, *Edit6;  // Y start, end, step
  QCheckBox* CheckBox2;              // horizontal grid lines
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5;
  TColorBox* ColorBox1;  // frame
  TColorBox* ColorBox2;  // grid
  TColorBox* ColorBox3;  // curve
  TColorBox* ColorBox4;  // points
  TColorBox* ColorBox5;  // tick labels
  QLabel *Label12, *Label13;
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel

 public slots:
  void accept() override;

 private:
  void ShowChoices(const core::ImagePropertyChoices& choices);
  core::ImagePropertyChoices Choices() const;

  core::Preferences m_settings;
  core::MessageBoxes& m_messageBoxes;
};

// Shows the dialog modally over parent: the edited settings after OK, nothing after Cancel.
std::optional<core::Preferences> EditImageProperties(const core::Preferences& settings,
                                                     core::MessageBoxes& messageBoxes,
                                                     QWidget* parent);

}  // namespace ui
