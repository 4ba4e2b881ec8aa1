// Euler angles (Phi, phi1, phi2) in degrees of a grain and of its twelve twin variants.
// Bunge relations, each angle folded into [0, 90]; the signs are lost, degenerate frames give NaN.
#pragma once

#include <array>

#include "kernel/types.h"

namespace kernel {

// One angle per twin variant: index n-1 holds variant n (the n-th of the ranking).
using VariantAngles = std::array<double, 12>;

// From the ideal orientation (d, n), the grain rotation R and the twin matrices TW (rank order):
// the twelve variants' angles first, then the grain's, each group in the order Phi, phi1, phi2.
// d and n are read only. Nothing is clamped: when sample axis 3 lies along a cube axis of the
// crystal (w1 = w2 = 0) phi1 and phi2 are 0/0 = NaN, and a square-root or arc-cosine argument a
// hair outside its domain also gives NaN.
// Straightforward, every inverse formed on each call: what the programs' use of the halves below
// with constant inverses, once per bit-distinct twin matrix, is checked against. The programs do
// not call it.
// Historical name: caleulerangle.
void grain_and_variant_euler_angles(const Vec3& d, const Vec3& n, const Mat3& R,
                                    const TwinMatrices& TW, VariantAngles& PhiT,
                                    VariantAngles& phi1T, VariantAngles& phi2T, double& Phi,
                                    double& phi1, double& phi2);

// The two halves of grain_and_variant_euler_angles, for a caller that holds the inverses of the
// twin matrices (all that grain_and_variant_euler_angles uses of them) or meets the same variant
// frame more than once. grain_frame_angles: u := R d and w := R n, w normalised, then u, and the
// grain's angles from them. variant_frame_angles: the angles of the variant whose twin matrix has
// the inverse Q, from the grain's u and w.
void grain_frame_angles(const Vec3& d, const Vec3& n, const Mat3& R, Vec3& u, Vec3& w, double& Phi,
                        double& phi1, double& phi2);
void variant_frame_angles(const Mat3& Q, const Vec3& u, const Vec3& w, double& Phi, double& phi1,
                          double& phi2);

}  // namespace kernel
