// The rank order of the twelve twin systems under a loading, as ranked_twin_matrices and
// ranked_shape_deformations rank them.
#pragma once

#include <array>

#include "kernel/types.h"
#include "twinning/loading_code.h"
#include "twinning/ranking.h"

namespace twinning {

// order := the table index (0-based) of the system at each position of the sorted ranking, with
// the driving forces and the passes of ranked_twin_matrices and ranked_shape_deformations. With
// code 2 the forces are the resolved shear stresses of S and a is not read; otherwise they are
// Schmid factors along a, which comes back as the twelve normalisations in
// normalise_and_schmid_factor leave it.
void rank_variants(VariantOrder& order, kernel::Vec3& a, const kernel::Mat3& S, LoadingCode code);

}  // namespace twinning
