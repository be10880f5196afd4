// The legend beside the results picture: its symbols and the samples it does not name
// (workbench::LegendEntries), each with its marker, in a list that scrolls. A click on a sample
// picks it, as a click on its marker does; the sample picked in the table is selected here when
// it is listed.
#pragma once

#include <QListWidget>
#include <optional>
#include <vector>

#include "core/app_state.h"
#include "workbench/picture/plot_legend.h"

namespace ui {

class PlotLegendList : public QListWidget {
  Q_OBJECT

 public:
  explicit PlotLegendList(QWidget* parent = nullptr);

  // fitted gives the symbols' colours; nullptr before the first fit.
  void Show(const std::vector<workbench::LegendEntry>& entries, const core::AppState* fitted);
  void SetPicked(std::optional<int> sample);

 signals:
  void SampleClicked(int sample);

 private:
  std::optional<int> m_picked;
};

}  // namespace ui
