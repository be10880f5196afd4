// The initial-parameter dialog "回归参数初值修改": up to five initial estimates of a nonlinear
// fit, shown with their captions, which the user may change ("修改(&M)") or leave ("继续(&C)").
// ParamFormPrompt is the door through which the catalogue's estimate steps open it.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <span>
#include <string>

#include "catalogue/initial_params_prompt.h"
#include "core/message_boxes.h"

namespace ui {

class TParamForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxParams = 5;

  explicit TParamForm(core::MessageBoxes& boxes, QWidget* parent = nullptr);

  // Shows captions[k] and values[k] in label and edit k + 1 (1 to 5 of each, same count) and
  // enables them; the labels and edits beyond keep their design texts and stay disabled.
  void SetParams(std::span<const std::string> captions, std::span<const double> values);
  int ParamCount() const { return m_count; }
  // Parameter k (0-based) as read by the last 修改 that closed the dialog.
  double Value(int k) const { return m_values[k]; }

  // A 修改 closes the dialog only when every enabled edit holds a number.
  void done(int result) override;

  QPushButton* Button1;  // "修改(&M)", default
  QPushButton* Button2;  // "继续(&C)", cancel
  QGroupBox* GroupBox1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;

 private:
  // Reads the enabled edits in order into the stored values; at the first text that is not a
  // number it shows the error and answers false (the values read before it stay stored).
  bool FormCloseQuery();

  core::MessageBoxes& m_boxes;
  std::array<QLabel*, kMaxParams> m_labels;
  std::array<QLineEdit*, kMaxParams> m_edits;
  std::array<double, kMaxParams> m_values{};
  int m_count = 1;
};

// Shows TParamForm modally over the parent for every question of an estimate step; the values
// change only when the user confirms with 修改.
class ParamFormPrompt : public catalogue::InitialParamsPrompt {
 public:
  ParamFormPrompt(QWidget* parent, core::MessageBoxes& boxes) : m_parent(parent), m_boxes(&boxes) {}

  void SetMessageBoxes(core::MessageBoxes& boxes) { m_boxes = &boxes; }
  void Ask(std::span<const std::string> captions, std::span<double> values) override;

 private:
  QWidget* m_parent;
  core::MessageBoxes* m_boxes;
};

}  // namespace ui
