#include "core/fit/exchange_sort_order.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace core {
namespace {

// The exchange sort itself, carrying each key's index: the order to reproduce.
std::vector<int> ExchangeSorted(const std::vector<double>& keys) {
  std::vector<std::pair<double, int>> items;
  for (std::size_t i = 0; i < keys.size(); ++i) items.emplace_back(keys[i], static_cast<int>(i));
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size(); ++j) {
      if (items[i].first > items[j].first) std::swap(items[i], items[j]);
    }
  }
  std::vector<int> order;
  for (const auto& item : items) order.push_back(item.second);
  return order;
}

TEST(ExchangeSortOrderTest, SmallCasesWhereTiesSwap) {
  const std::vector<std::vector<double>> cases = {
      {},
      {5},
      {2, 2, 1},                 // the first 2 passes the second on its way to the 1
      {3, 1, 3, 1, 3, 1, 2, 2},  // replicates interleaved with smaller keys
      {1, 1, 1, 1},
      {4, 3, 2, 1},
      {0.0, -0.0, 0.0, -1.0},  // -0 and +0 are equal keys
  };
  for (const std::vector<double>& keys : cases) {
    EXPECT_EQ(ExchangeSortOrder(keys), ExchangeSorted(keys)) << keys.size() << " keys";
  }
  EXPECT_EQ(ExchangeSortOrder(std::vector<double>{2, 2, 1}), (std::vector<int>{2, 1, 0}));
}

// Plates of replicates in every reading order, and keys drawn from a few values, so that nearly
// every key has ties.
TEST(ExchangeSortOrderTest, SameOrderAsTheExchangeSortOnRandomKeysWithTies) {
  std::mt19937 random(15);
  for (int trial = 0; trial < 3000; ++trial) {
    const int n = std::uniform_int_distribution<int>(0, trial < 2500 ? 24 : 400)(random);
    const int distinct = std::uniform_int_distribution<int>(1, 12)(random);
    std::uniform_int_distribution<int> value(0, distinct - 1);
    std::vector<double> keys;
    for (int i = 0; i < n; ++i) keys.push_back(0.5 * value(random));
    ASSERT_EQ(ExchangeSortOrder(keys), ExchangeSorted(keys)) << "trial " << trial;
  }
}

}  // namespace
}  // namespace core
