// The twelve {111}<112> twin systems of the fcc lattice and the twinning shear.
// The table is built from integer indices; the ranking routines keep one copy (twin_constants).
#pragma once

#include <array>

#include "kernel/types.h"

namespace twinning {

struct TwinSystem {
  int number = 0;  // 1..12, position in the table
  kernel::Vec3 h;  // unit normal of the twin plane, crystal axes
  kernel::Vec3 u;  // unit shear direction in the twinning sense, crystal axes
};

using TwinSystemTable = std::array<TwinSystem, 12>;

// Fills the table in its fixed order: system k lies on plane ceil(k/3) of (1 1 1), (1 -1 -1),
// (-1 1 -1), (-1 -1 1). Every h and u is built from its integer indices and normalised with
// kernel::norm, so h = (h k l)/sqrt(3) and u = [u v w]/sqrt(6) to the bits norm gives.
void build_twin_systems(TwinSystemTable& table);

// The twinning shear s = 1/sqrt(2.0), formed at run time as that quotient
// (0.7071067811865475, one unit in the last place below the double nearest sqrt(0.5)).
double twinning_shear();

}  // namespace twinning
