// The true strains of the polycrystal along the three sample axes, returned instead of printed
// (twinning::print_polycrystal_strain prints them).
#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace strainsweep {

// E(j) = ln(|A_j| / N) for the three accumulated axes. Historical name: strain, in strainsweep.
kernel::Vec3 polycrystal_true_strains(const kernel::AxisTriple& A, std::int32_t N);

}  // namespace strainsweep
