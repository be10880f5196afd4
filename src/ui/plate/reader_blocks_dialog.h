// The dialog "读板仪文件" of the plate dialog: the blocks found in a reader's file listed by
// number, title, plate, wavelength and wells, the measurement to take (the first measured block
// at first; a click on a row takes it) and, optionally, the reference wavelength subtracted well
// by well; and what the file's layout will fill.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QTableWidget>

#include "workbench/plate/reader_import.h"

namespace ui {

class ReaderBlocksDialog : public QDialog {
  Q_OBJECT

 public:
  ReaderBlocksDialog(const plate::ReaderFile& file, const QString& fileName, QWidget* parent);

  workbench::ReaderChoice Choice() const;

  QLabel* FileLine;
  QTableWidget* BlocksTable;
  QComboBox* MeasurementBox;
  QComboBox* ReferenceBox;  // item 0: none
  QLabel* LayoutLine;
  QDialogButtonBox* Buttons;
};

}  // namespace ui
