// Orientations reduced by the symmetry of a cubic crystal (its 24 rotations) and of an
// orthorhombic sample (the two-fold axes RD, TD and ND) into the box 0..90 degrees of all
// three Bunge angles, where every orientation appears about three times.
#pragma once

#include <array>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/types.h"

namespace twinplot {

// g maps sample components to crystal components (c = g s), as kernel::bunge_matrix makes it. Every
// symmetric equivalent S_crystal g S_sample whose angles lie in 0..90 (ends included; a copy that
// several equivalents give is listed once). When Phi is 0, only phi1 + phi2 is defined; the copy is
// then given phi2 = 45 and phi1 = phi1 + phi2 - 45 (into 0..90), its place in the phi2 = 45
// section.
std::vector<kernel::BungeAngles> reduced_euler_angles(const kernel::Mat3& g);

// The 24 proper rotations of the cube, as signed permutation matrices.
const std::array<kernel::Mat3, 24>& cubic_rotations();

}  // namespace twinplot
