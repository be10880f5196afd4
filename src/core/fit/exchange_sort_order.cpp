#include "core/fit/exchange_sort_order.h"

#include <algorithm>
#include <numeric>

namespace core {

namespace {

// Counts over positions 0..n-1: add at a position, count below a position, find by order.
class FenwickTree {
 public:
  // Positions 0..n-1, each counting Initial; keeps its storage from earlier sizes.
  void Reset(int n, int initial) {
    m_tree.assign(static_cast<std::size_t>(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
      m_tree[i] += initial;
      const int parent = i + (i & -i);
      if (parent <= n) m_tree[parent] += m_tree[i];
    }
  }

  void Add(int position, int delta) {
    for (int i = position + 1; i < static_cast<int>(m_tree.size()); i += i & -i) m_tree[i] += delta;
  }

  // The sum over positions below `position`.
  int CountBelow(int position) const {
    int sum = 0;
    for (int i = position; i > 0; i -= i & -i) sum += m_tree[i];
    return sum;
  }

  // The position p where the sum over positions up to p first exceeds `order` (counts >= 0).
  int FindByOrder(int order) const {
    int position = 0;
    int step = 1;
    while (step * 2 < static_cast<int>(m_tree.size())) step *= 2;
    for (; step > 0; step /= 2) {
      const int next = position + step;
      if (next < static_cast<int>(m_tree.size()) && m_tree[next] <= order) {
        position = next;
        order -= m_tree[next];
      }
    }
    return position;
  }

 private:
  std::vector<int> m_tree;
};

// The order of one group of equal keys (their positions ascending), given for each member t the
// number Passed[t] of smaller keys that stand between it and the next member (after the last
// member: up to the end).
//
// While smaller keys remain, every pass of the exchange sort removes the first of them as seen
// from the group, and when members of the group stand in a run before it, the first of that run
// moves to the end of the run (it is the running minimum until that smaller key, where it is
// swapped in). So the members gather as a prefix that grows by one member at a time and, after
// member t joins, rotates by Passed[t]. The rotations are kept as a head on a circle: a member
// joins just before the head, a rotation moves the head. Where each member ends on the circle
// follows from the insertion points, placed from the last member back to the first.
// The work of AppendGroupOrder, kept from group to group.
struct GroupWork {
  std::vector<int> InsertedAt;
  FenwickTree FreeSlots;
  std::vector<int> Circle;
};

void AppendGroupOrder(std::span<const int> Group,
                      const std::vector<int>& Passed,
                      GroupWork& Work,
                      std::vector<int>& Order) {
  const int count = static_cast<int>(Group.size());
  if (count == 1) {
    Order.push_back(Group[0]);
    return;
  }
  Work.InsertedAt.resize(count);
  int head = 0;
  for (int t = 0; t < count; ++t) {
    Work.InsertedAt[t] = head;
    const int size = t + 1;
    head = (head + 1 + Passed[t] % size) % size;
  }
  Work.FreeSlots.Reset(count, 1);
  Work.Circle.resize(count);
  for (int t = count - 1; t >= 0; --t) {
    const int slot = Work.FreeSlots.FindByOrder(Work.InsertedAt[t]);
    Work.FreeSlots.Add(slot, -1);
    Work.Circle[slot] = Group[t];
  }
  Order.insert(Order.end(), Work.Circle.begin() + head, Work.Circle.end());
  Order.insert(Order.end(), Work.Circle.begin(), Work.Circle.begin() + head);
}

}  // namespace

std::vector<int> ExchangeSortOrder(std::span<const double> Keys) {
  const int n = static_cast<int>(Keys.size());
  std::vector<int> byKey(n);
  std::iota(byKey.begin(), byKey.end(), 0);
  std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) { return Keys[a] < Keys[b]; });

  std::vector<int> order;
  order.reserve(n);
  FenwickTree smaller;  // the positions of the keys below the current group
  smaller.Reset(n, 0);
  std::vector<int> passed;
  GroupWork work;
  for (int start = 0; start < n;) {
    int end = start + 1;
    while (end < n && !(Keys[byKey[start]] < Keys[byKey[end]])) ++end;
    const std::span<const int> group(byKey.data() + start, end - start);
    passed.resize(group.size());
    for (std::size_t t = 0; t < group.size(); ++t) {
      const int before = smaller.CountBelow(group[t]);
      const int untilNext = t + 1 < group.size() ? smaller.CountBelow(group[t + 1]) : start;
      passed[t] = untilNext - before;
    }
    AppendGroupOrder(group, passed, work, order);
    for (int position : group) smaller.Add(position, 1);
    start = end;
  }
  return order;
}

}  // namespace core
