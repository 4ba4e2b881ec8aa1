// The ranking of the twelve twin variants by driving force. Variant n everywhere in the suite is
// the entry at position n of a sorted ranking, not system n of the table.
#pragma once

#include <array>

#include "kernel/types.h"

namespace twinning {

// The table index (0-based) of the system at each position of a sorted ranking.
using VariantOrder = std::array<int, 12>;

// The passes of sort, the straightforward ranking of whole entries (a bubble sort towards
// position 1 that also exchanges equal forces; a NaN force never takes part in an exchange),
// which the tests keep and check this against, on the forces alone, carrying each system's
// index: order[n] is the index of the entry that sort would move to position n + 1 of a ranking
// filled in table order with these forces. forces comes back sorted. The tie order these passes
// give is the one the output depends on.
void sort_order(std::array<double, 12>& forces, VariantOrder& order);
// sort_order's order alone, forces left as they are.
void sorted_order(const std::array<double, 12>& forces, VariantOrder& order);

}  // namespace twinning
