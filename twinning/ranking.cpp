// Filling and sorting of a variant ranking. The passes are the fixed ones below, with the
// non-strict comparison; another sorting algorithm would give another order among ties.
#include "twinning/ranking.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>

namespace twinning {

namespace {

// A sorting network of twelve inputs (39 exchanges in 9 layers); every exchange leaves the larger
// key at the lower position.
constexpr int kNetwork[39][2] = {
    {0, 8},  {1, 7},   {2, 6}, {3, 11}, {4, 10}, {5, 9},  {0, 1}, {2, 5}, {3, 4}, {6, 9},
    {7, 8},  {10, 11}, {0, 2}, {1, 6},  {5, 10}, {9, 11}, {0, 3}, {1, 2}, {4, 6}, {5, 7},
    {8, 11}, {9, 10},  {1, 4}, {3, 5},  {6, 8},  {7, 10}, {1, 3}, {2, 5}, {6, 9}, {8, 10},
    {2, 3},  {4, 5},   {6, 7}, {8, 9},  {4, 6},  {5, 7},  {3, 4}, {5, 6}, {7, 8}};

// One exchange of the network: the larger key to position i, the smaller to j.
template <int i, int j>
inline void exchange(std::uint64_t (&key)[12]) {
  const std::uint64_t a = key[i];
  const std::uint64_t b = key[j];
  key[i] = a > b ? a : b;
  key[j] = a > b ? b : a;
}

// The bits of a double as an unsigned number in the order of the values: negative values
// complemented, the others with their sign bit set. -0 and +0 become the same number.
std::uint64_t ordered_bits(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value + 0.0);  // -0 + 0 is +0
  const std::uint64_t negative = 0 - (bits >> 63);
  return bits ^ (negative | 0x8000000000000000u);
}

}  // namespace

void sorted_order(const std::array<double, 12>& forces, VariantOrder& order) {
  // Twelve distinct forces, none NaN: sort_ranking's passes leave them in decreasing order, the one
  // order there is. Each force becomes a key, its ordered bits with the system index in the lowest
  // four bits, and a sorting network orders the keys without a branch on the data. When no two keys
  // share their upper 60 bits the keys are ordered as the forces are and the forces are
  // distinct. Ties, forces too close for the keys to tell, and NaN take the passes: their order
  // only the passes themselves tell.
  std::uint64_t key[12];
  bool nan = false;
#pragma GCC unroll 12
  for (int k = 0; k < 12; ++k) {
    nan |= forces[k] != forces[k];
    key[k] = (ordered_bits(forces[k]) & ~std::uint64_t{15}) | static_cast<std::uint64_t>(k);
  }
  if (!nan) {
    // Written out exchange by exchange, so that the keys stay in registers.
    [&key]<std::size_t... e>(std::index_sequence<e...>) {
      (exchange<kNetwork[e][0], kNetwork[e][1]>(key), ...);
    }
    (std::make_index_sequence<std::size(kNetwork)>{});
    std::uint64_t close = 0;
#pragma GCC unroll 11
    for (int n = 0; n + 1 < 12; ++n) close |= (key[n] >> 4) == (key[n + 1] >> 4);
    if (close == 0) {
#pragma GCC unroll 12
      for (int n = 0; n < 12; ++n) order[n] = static_cast<int>(key[n] & 15);
      return;
    }
  }
  for (int k = 0; k < 12; ++k) order[k] = k;
  // The exchanges of sort_ranking depend on the forces alone, so they are made here on (force,
  // index).
  std::array<double, 12> sorted = forces;
  for (int i = 1; i <= 11; ++i) {
    for (int j = 12; j >= i + 1; --j) {
      if (sorted[j - 2] <= sorted[j - 1]) {
        std::swap(sorted[j - 2], sorted[j - 1]);
        std::swap(order[j - 2], order[j - 1]);
      }
    }
  }
}

void sort_order(std::array<double, 12>& forces, VariantOrder& order) {
  // Every exchange moves a force and its index together: position n holds the force of the
  // system at order[n].
  sorted_order(forces, order);
  const std::array<double, 12> given = forces;
  for (int n = 0; n < 12; ++n) forces[n] = given[order[n]];
}

}  // namespace twinning
