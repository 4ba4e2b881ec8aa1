// Euler angles (Phi, phi1, phi2) in degrees of a grain and of its twelve twin variants.
// Bunge relations, each angle folded into [0, 90]; the signs are lost, degenerate frames give NaN.
#pragma once

#include <array>

#include "kernel/types.h"

namespace kernel {

// One angle per twin variant: index n-1 holds variant n (the n-th of the ranking).
using VariantAngles = std::array<double, 12>;

// The Euler angles of a grain and of its variants (grain_and_variant_euler_angles, historical
// name grain_and_variant_euler_angles, kept in its straightforward form beside the tests) come in
// two halves, for a caller that holds the inverses of the twin matrices (all that
// grain_and_variant_euler_angles uses of them) or meets the same variant frame more than once.
// grain_frame_angles: u := R d and w := R n, w normalised, then u, and the grain's angles from
// them. variant_frame_angles: the angles of the variant whose twin matrix has the inverse Q, from
// the grain's u and w.
void grain_frame_angles(const Vec3& d, const Vec3& n, const Mat3& R, Vec3& u, Vec3& w, double& Phi,
                        double& phi1, double& phi2);
void variant_frame_angles(const Mat3& Q, const Vec3& u, const Vec3& w, double& Phi, double& phi1,
                          double& phi2);

}  // namespace kernel
