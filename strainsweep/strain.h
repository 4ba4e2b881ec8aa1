// strainsweep's own strain: the true strains of the polycrystal along the three sample axes,
// returned instead of printed.
#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace strainsweep {

// E(j) := ln(|A_j| / N) for the three accumulated axes.
void strain(const kernel::AxisTriple& A, std::int32_t N, kernel::Vec3& E);

}  // namespace strainsweep
