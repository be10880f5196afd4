#include "workbench/plate/plate_labels.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

namespace workbench {

namespace {

// The position of each distinct value in ascending order.
std::map<int, int> Ranks(std::set<int> values) {
  std::map<int, int> ranks;
  int rank = 0;
  for (int value : values) ranks[value] = rank++;
  return ranks;
}

// The n of "<letter><n>" (the letter in either case); -1 for any other label.
long long NumberAfter(QChar letter, const QString& label) {
  if (label.size() < 2 || label[0].toUpper() != letter) return -1;
  const LabelParts split = SplitLabelNumber(label);
  if (split.Stem.size() != 1 || split.Digits.size() > 9) return -1;
  return split.Digits.toLongLong();
}

}  // namespace

LabelParts SplitLabelNumber(const QString& label) {
  qsizetype start = label.size();
  while (start > 0 && label[start - 1] >= u'0' && label[start - 1] <= u'9') --start;
  return {label.left(start), label.mid(start)};
}

bool NaturalLess(const QString& a, const QString& b) {
  const auto key = [](const QString& label) {
    const LabelParts parts = SplitLabelNumber(label);
    const long long number = parts.Digits.size() > 18 ? 0 : parts.Digits.toLongLong();
    return std::tuple(parts.Stem, number, label);
  };
  return key(a) < key(b);
}

std::vector<std::vector<plate::Well>> ReplicateGroups(const std::vector<plate::Well>& wells,
                                                      const LabelNumbering& numbering) {
  std::set<std::pair<int, int>> distinct;
  std::set<int> rows, columns;
  for (const plate::Well& well : wells) {
    distinct.insert({well.Row, well.Column});
    rows.insert(well.Row);
    columns.insert(well.Column);
  }
  const bool across = numbering.Direction == ReplicateDirection::Across;
  const std::map<int, int> rank = Ranks(across ? columns : rows);
  // A group is a strip and the row (Across) or column (Down) crossing it.
  std::map<std::pair<int, int>, std::vector<plate::Well>> byGroup;
  for (const auto& [row, column] : distinct) {
    const int strip =
        numbering.Replicates <= 0 ? 0 : rank.at(across ? column : row) / numbering.Replicates;
    const int crossing = numbering.Replicates <= 0 ? 0 : (across ? row : column);
    byGroup[{strip, crossing}].push_back({row, column});
  }
  std::vector<std::vector<plate::Well>> groups;
  for (auto& [key, group] : byGroup) groups.push_back(std::move(group));
  // Each group starts at its top left well (the wells are sorted row by row).
  const auto start = [](const std::vector<plate::Well>& group) {
    int left = group.front().Column;
    for (const plate::Well& well : group) left = std::min(left, well.Column);
    return std::pair(group.front().Row, left);
  };
  const bool downFirst = numbering.Order == SeriesOrder::DownFirst;
  std::sort(groups.begin(), groups.end(), [&](const auto& a, const auto& b) {
    const auto [rowA, columnA] = start(a);
    const auto [rowB, columnB] = start(b);
    return downFirst ? std::tie(columnA, rowA) < std::tie(columnB, rowB)
                     : std::tie(rowA, columnA) < std::tie(rowB, columnB);
  });
  return groups;
}

QStringList NumberedLabels(const QString& first, int count) {
  QStringList labels;
  const LabelParts split = SplitLabelNumber(first);
  if (split.Digits.isEmpty() || split.Digits.size() > 9) {
    if (count == 1) return {first};
    for (int i = 1; i <= count; ++i) labels << first + QString::number(i);
    return labels;
  }
  const long long start = split.Digits.toLongLong();
  for (int i = 0; i < count; ++i) {
    labels << split.Stem + QStringLiteral("%1").arg(
                               start + i, static_cast<int>(split.Digits.size()), 10, QChar(u'0'));
  }
  return labels;
}

QStringList LabelWells(plate::PlateLayout& layout,
                       const std::vector<plate::Well>& wells,
                       const QString& first,
                       const LabelNumbering& numbering) {
  const std::vector<std::vector<plate::Well>> groups = ReplicateGroups(wells, numbering);
  const QStringList labels = NumberedLabels(first, static_cast<int>(groups.size()));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (const plate::Well& well : groups[g]) {
      if (plate::Contains(layout.Format, well))
        layout.Labels[plate::WellIndex(layout.Format, well)] = labels[g];
    }
  }
  return groups.empty() ? QStringList() : labels;
}

QString NextLabel(const plate::PlateLayout& layout, plate::WellRole role) {
  long long highest = 0;
  for (const QString& label : layout.Labels) {
    const plate::WellLabel classified = plate::ClassifyLabel(label);
    switch (role) {
      case plate::WellRole::Standard:
        if (classified.Role == plate::WellRole::Standard)
          highest = std::max<long long>(highest, classified.Level);
        break;
      case plate::WellRole::Qc:
        highest = std::max(highest, NumberAfter(u'Q', label));
        break;
      case plate::WellRole::Unknown:
        highest = std::max(highest, NumberAfter(u'U', label));
        break;
      case plate::WellRole::Blank:
      case plate::WellRole::Unused:
        break;
    }
  }
  switch (role) {
    case plate::WellRole::Standard:
      return QStringLiteral("S%1").arg(highest + 1);
    case plate::WellRole::Qc:
      return QStringLiteral("Q%1").arg(highest + 1);
    case plate::WellRole::Unknown:
      return QStringLiteral("U%1").arg(highest + 1);
    case plate::WellRole::Blank:
      return QStringLiteral("B");
    case plate::WellRole::Unused:
      break;
  }
  return {};
}

QString StartLabel(const plate::PlateLayout& layout,
                   const std::vector<plate::Well>& selected,
                   plate::WellRole role,
                   const QString& typed) {
  if (role == plate::WellRole::Blank) return QStringLiteral("B");
  if (!typed.isEmpty() && plate::ClassifyLabel(typed).Role == role) return typed;
  plate::PlateLayout others = layout;
  for (const plate::Well& well : selected) {
    if (plate::Contains(others.Format, well))
      others.Labels[plate::WellIndex(others.Format, well)].clear();
  }
  return NextLabel(others, role);
}

}  // namespace workbench
