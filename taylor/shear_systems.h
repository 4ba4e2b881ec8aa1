// The shear systems of the fcc crystal in the Taylor model: the twelve {111}<110> slip systems,
// which shear in both senses, and the twelve {111}<112> twin systems of the suite's table
// (twinning/twin_system.h), which shear in their twinning sense only. Crystal axes throughout.
#pragma once

#include <array>

#include "kernel/types.h"
#include "taylor/deviator.h"

namespace taylor {

inline constexpr int kSlipSystemCount = 12;
inline constexpr int kTwinSystemCount = 12;

struct ShearSystem {
  kernel::Vec3 normal;     // unit plane normal n
  kernel::Vec3 direction;  // unit shear direction b (for a twin: its twinning sense)
  Deviator schmid;         // P = sym(b (x) n) as a deviator vector: tau = P : sigma
  kernel::Vec3 spin;       // axial vector w of skew(b (x) n), so that skew(b (x) n) x = w x x
};

struct ShearSystems {
  std::array<ShearSystem, kSlipSystemCount> slip;  // plane ceil(k/3) of the twin table's order
  std::array<ShearSystem, kTwinSystemCount> twin;  // system k+1 of twinning::twin_constants()
};

// Built on the first call; the same object afterwards.
const ShearSystems& shear_systems();

// The shear system of plane normal n and direction b (both unit, perpendicular).
ShearSystem make_shear_system(const kernel::Vec3& n, const kernel::Vec3& b);

}  // namespace taylor
