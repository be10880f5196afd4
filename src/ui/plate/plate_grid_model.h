// The item model of one of the import dialog's two plate grids over its workbench::PlateSheet: the
// responses or the layout, a row per plate row (A, B, ...) and a column per plate column
// (1, 2, ...). Both grids colour each well by its role in the layout, so that a response shows
// what it is; the well where the plate stops is marked, with the reason as its tooltip.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <optional>

#include "plate/read/plate_layout.h"
#include "workbench/plate/plate_sheet.h"

namespace ui {

enum class PlateFace { Responses, Layout };

// The colour of a well of each role, the same in both grids and in the legend.
QColor WellRoleColor(plate::WellRole role);

class PlateGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // True for the well marked by the last reading of the plate.
  static constexpr int kMarkedRole = Qt::UserRole;

  // The sheet outlives the model.
  PlateGridModel(workbench::PlateSheet& sheet, PlateFace face, QObject* parent = nullptr);

  PlateFace Face() const { return m_face; }
  // The well to mark and why; nothing marked when empty.
  void SetMark(std::optional<plate::Well> well, const QString& reason);
  // After the sheet changed elsewhere (the other grid, a paste, a new format).
  void Refresh();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 signals:
  // A cell typed into; the sheet holds the new text.
  void CellEdited(plate::Well well);

 private:
  int WellOf(const QModelIndex& index) const;
  QString ToolTip(const QModelIndex& index) const;

  workbench::PlateSheet& m_sheet;
  PlateFace m_face;
  plate::PlateFormat m_format;  // the format the views know of
  std::optional<plate::Well> m_marked;
  QString m_markReason;
};

}  // namespace ui
