// The item model over the results window's samples table (workbench::SampleSheet): three editable
// columns, a few blank rows below the last filled one to type into, and every bad cell in red
// with its reason as a tooltip.
#pragma once

#include <QAbstractTableModel>

#include "workbench/results/sample_sheet.h"

namespace ui {

class SamplesTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Blank rows always offered below the last filled one, and the fewest rows shown.
  static constexpr int kSpareRows = 1;
  static constexpr int kMinRows = 12;

  explicit SamplesTableModel(QObject* parent = nullptr);

  const workbench::SampleSheet& Sheet() const { return m_sheet; }

  // Runs an edit of the sheet, then tells the views and SheetChanged.
  template <typename Edit>
  void Modify(Edit&& edit) {
    workbench::SampleSheet edited = m_sheet;
    edit(edited);
    Replace(std::move(edited));
  }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  void SheetChanged();

 private:
  void Replace(workbench::SampleSheet edited);
  int RowsFor(const workbench::SampleSheet& sheet) const;

  workbench::SampleSheet m_sheet;
};

}  // namespace ui
