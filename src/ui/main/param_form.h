// The initial-parameter dialog "回归参数初值修改": up to five initial estimates of a nonlinear
// fit, shown with their captions, which the user may change ("修改(&M)") or leave ("继续(&C)").
// It shows the questions of an estimate step (catalogue::InitialParamsQuestion) while no
// computation runs: the Regress command has returned the question, and the answer starts it again.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>
#include <span>
#include <string>

#include "catalogue/initial_params.h"
#include "core/message_boxes.h"
#include "workbench/controller/controller.h"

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

// Shows the question in TParamForm, modal over parent: the values read when the user confirms
// with 修改, nothing when they continue (继续, Esc, the close button).
catalogue::InitialParamsAnswer AskInitialParams(const catalogue::InitialParamsQuestion& question,
                                                core::MessageBoxes& boxes,
                                                QWidget* parent);

// Asks the user every question of a command of the controller, starting with `question` (the
// command's return), and hands each answer back, until the command has ended.
void AnswerInitialParams(workbench::Controller& controller,
                         std::optional<catalogue::InitialParamsQuestion> question,
                         QWidget* parent);

}  // namespace ui
