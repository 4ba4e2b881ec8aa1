// The ranking of the twelve twin variants by driving force. Variant n everywhere in the suite is
// the entry at position n of a sorted ranking, not system n of the table.
#pragma once

#include <array>

#include "kernel/types.h"

namespace twinning {

// The straightforward ranking of whole entries (set_ranking_entry and sort_ranking, historical
// names set_ranking_entry and sort), which sort_order is checked against, is kept beside the tests.

// The table index (0-based) of the system at each position of a sorted ranking.
using VariantOrder = std::array<int, 12>;

// sort_ranking's passes on the forces alone, carrying each system's index: order[n] is the index of
// the entry that sort_ranking would move to position n + 1 of a ranking filled in table order with
// these forces. forces comes back sorted.
void sort_order(std::array<double, 12>& forces, VariantOrder& order);
// sort_order's order alone, forces left as they are.
void sorted_order(const std::array<double, 12>& forces, VariantOrder& order);

}  // namespace twinning
