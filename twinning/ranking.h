// The ranking of the twelve twin variants by driving force. Variant n everywhere in the suite is
// the entry at position n of a sorted ranking, not system n of the table.
#pragma once

#include <array>

#include "kernel/types.h"

namespace twinning {

struct TwinVariant {
  double force = 0.0;   // Schmid factor or resolved shear stress of the entry's system
  kernel::Mat3 matrix;  // what the caller attaches: a twin matrix or a shape deformation
  kernel::Vec3 h;       // plane normal of the entry's system
  kernel::Vec3 u;       // shear direction of the entry's system
};

// Positions 1..12 are indices 0..11. While it is filled, position k holds system k.
using Ranking = std::array<TwinVariant, 12>;

// set_ranking_entry and sort_ranking are the straightforward ranking of whole entries that
// ranked_twin_matrices and ranked_shape_deformations use, and that sort_order, the programs'
// ranking, is checked against.

// Copies M, h and u into position k (1..12). The force of position k is left as it is: the
// filling routine writes it directly.
// Historical name: makearray.
void set_ranking_entry(const kernel::Mat3& M, const kernel::Vec3& h, const kernel::Vec3& u,
                       Ranking& ranking, int k);

// Reorders whole entries so that force does not increase from position 1 to 12, by a bubble
// sort towards position 1 that also exchanges equal forces. The tie order these passes give is
// the one the output depends on; a NaN force never takes part in an exchange.
// Historical name: sort.
void sort_ranking(Ranking& ranking);

// The table index (0-based) of the system at each position of a sorted ranking.
using VariantOrder = std::array<int, 12>;

// sort_ranking's passes on the forces alone, carrying each system's index: order[n] is the index of
// the entry that sort_ranking would move to position n + 1 of a ranking filled in table order with
// these forces. forces comes back sorted.
void sort_order(std::array<double, 12>& forces, VariantOrder& order);
// sort_order's order alone, forces left as they are.
void sorted_order(const std::array<double, 12>& forces, VariantOrder& order);

}  // namespace twinning
