#include "plate/reader/layout_section.h"

#include <QRegularExpression>

#include "core/table/number_text.h"

namespace plate {

namespace {

bool Labelled(const NamedGrid& grid, std::initializer_list<const char*> words) {
  for (const char* word : words) {
    if (grid.Grid.Beside.contains(QLatin1StringView(word), Qt::CaseInsensitive)) return true;
  }
  return false;
}

const NamedGrid* FindLine(const std::vector<NamedGrid>& grids,
                          std::initializer_list<const char*> words,
                          int line) {
  const NamedGrid* byLine = nullptr;
  for (const NamedGrid& grid : grids) {
    if (!grid.InLayout) continue;
    if (Labelled(grid, words)) return &grid;
    if (grid.Grid.SubRow == line && byLine == nullptr) byLine = &grid;
  }
  return byLine;
}

std::optional<int> StandardLevel(const QString& wellId) {
  static const QRegularExpression standard(QStringLiteral("^STD\\s*0*(\\d{1,9})$"),
                                           QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch match = standard.match(wellId);
  if (!match.hasMatch()) return std::nullopt;
  return match.captured(1).toInt();
}

bool IsBlankId(const QString& wellId) {
  return wellId.compare(QLatin1StringView("BLK"), Qt::CaseInsensitive) == 0 ||
         wellId.compare(QLatin1StringView("Blank"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString LayoutLabel(const QString& wellId) {
  if (wellId.isEmpty()) return {};
  if (const std::optional<int> level = StandardLevel(wellId))
    return QStringLiteral("S%1").arg(*level);
  if (IsBlankId(wellId)) return QStringLiteral("B");
  return ClassifyLabel(wellId).Role == WellRole::Unknown ? wellId : u'U' + wellId;
}

std::optional<ReaderLayout> LayoutOf(const std::vector<NamedGrid>& grids) {
  const NamedGrid* ids = FindLine(grids, {"Well ID", "ID"}, 0);
  if (ids == nullptr) return std::nullopt;
  const NamedGrid* values = FindLine(grids, {"Conc", "Dil"}, 1);
  if (values == ids || (values && values->Grid.Top != ids->Grid.Top)) values = nullptr;
  const FoundGrid& idGrid = ids->Grid;
  ReaderLayout layout;
  layout.Layout.Format =
      idGrid.Rows <= kPlate96.Rows && idGrid.Columns <= kPlate96.Columns ? kPlate96 : kPlate384;
  layout.Layout.Labels.resize(static_cast<std::size_t>(layout.Layout.Format.WellCount()));
  bool any = false;
  for (int r = 0; r < idGrid.Rows; ++r) {
    for (int c = 0; c < idGrid.Columns; ++c) {
      const std::size_t at = static_cast<std::size_t>(r * idGrid.Columns + c);
      const QString& wellId = idGrid.Texts[at];
      const QString label = LayoutLabel(wellId);
      layout.Layout.Labels[static_cast<std::size_t>(WellIndex(layout.Layout.Format, {r, c}))] =
          label;
      any = any || !label.isEmpty();
      const std::optional<double> value =
          values ? core::ParseNumber(values->Grid.Texts[at]) : std::nullopt;
      if (!value || !(*value > 0)) continue;
      if (const std::optional<int> level = StandardLevel(wellId)) {
        layout.Standards.try_emplace(*level, *value);
      } else if (!label.isEmpty() && ClassifyLabel(label).Role == WellRole::Unknown) {
        layout.Dilutions.try_emplace(label, *value > 1 ? *value : 1 / *value);
      }
    }
  }
  if (!any) return std::nullopt;
  return layout;
}

}  // namespace plate
