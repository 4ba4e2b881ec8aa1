// The twinning strain contribution of one grain, shared by texpole's grain loop and
// strainsweep's sweep: the grain's deformed sample axes, added to the polycrystal in grain order
// by the caller (twinning::add_grain_axes; the sum's rounding depends on the order).
#pragma once

#include <array>

#include "grains/shared_settings.h"
#include "kernel/types.h"
#include "twinning/variant_order.h"

namespace grains {

// F := the grain's sample axes deformed by its ranked shape deformations and their volume
// fractions (sample_axes_in_crystal, the ranking of ranked_shape_deformations,
// deformed_sample_axes), from the grain's R and Rinv = inverse(R). The loading and the operating
// variants come from the settings. d and n come back normalised (orientation_matrix); y is left
// normalised when the loading is not a stress tensor.
void grain_strain(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R, const kernel::Mat3& Rinv,
                  kernel::Vec3& y, const SharedSettings& settings, kernel::AxisTriple& F);

// The same with the fractions given by system (table index, 0-based) instead of by rank, as
// twinning::share_tied_fractions gives them: every system with its fraction, no ranking.
void grain_strain_by_system(kernel::Vec3& d, kernel::Vec3& n, const kernel::Mat3& R,
                            const kernel::Mat3& Rinv, const SharedSettings& settings,
                            const std::array<double, 12>& systemFractions, kernel::AxisTriple& F);

}  // namespace grains
