// The order in which an exchange sort leaves a sequence, found in O(n log n).
//
// The exchange sort compares every position i with every later position j and swaps the two
// when the key at i is greater: O(n^2), and not stable. Equal keys end in an order that depends
// on where the smaller keys stood, and that order decides, for example, in which order the
// replicates of a spline knot are added up. This gives the same order, ties included.
#pragma once

#include <span>
#include <vector>

namespace core {

// The indices of Keys in the order the exchange sort leaves them: ascending keys (as operator<
// orders them; -0 and +0 are equal), equal keys in the exchange sort's order. Keys are numbers.
std::vector<int> ExchangeSortOrder(std::span<const double> Keys);

}  // namespace core
