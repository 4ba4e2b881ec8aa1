// Orientations reduced by the symmetry of a cubic crystal (its 24 rotations) and of an
// orthorhombic sample (the two-fold axes RD, TD and ND) into the box 0..90 degrees of all
// three Bunge angles, where every orientation appears about three times.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "kernel/bunge.h"
#include "kernel/types.h"

namespace texture {

// g maps sample components to crystal components (c = g s), as kernel::bunge_matrix makes it. Every
// symmetric equivalent S_crystal g S_sample whose angles lie in 0..90 (ends included; a copy that
// several equivalents give is listed once). When Phi is 0, only phi1 + phi2 is defined; the copy is
// then given phi2 = 45 and phi1 = phi1 + phi2 - 45 (into 0..90), its place in the phi2 = 45
// section.
std::vector<kernel::BungeAngles> reduced_euler_angles(const kernel::Mat3& g);

// The copies of reduced_euler_angles(g) whose phi2 lies within halfWindowDeg of phi2Deg, in
// the same order and to the same bits, without the work for the others and without
// allocation: the section pictures' form of it.
struct NearCopies {
  std::array<kernel::BungeAngles, 96> copies;
  std::size_t count = 0;
};
NearCopies reduced_euler_angles_near_phi2(const kernel::Mat3& g, double phi2Deg,
                                          double halfWindowDeg);

// The window of phi2 of the near copies, with the bounds of a pre-test worked out once for
// many orientations: the tangents of its ends widened by 0.01 degree. The phi2 of a copy in
// the box is the angle of (g13, g23), two elements of g's third column up to sign and order,
// so the pairs of that column whose angle is outside the widened window are passed over, and
// with them the rotations that would bring them there.
struct Phi2Window {
  double centreDeg = 0.0;
  double halfWidthDeg = 0.0;
  double lowTangent = 0.0;    // 0: no lower end
  double highTangent = -1.0;  // below 0: no upper end
};
Phi2Window phi2_window(double centreDeg, double halfWidthDeg);
NearCopies reduced_euler_angles_near_phi2(const kernel::Mat3& g, const Phi2Window& window);

// The 24 proper rotations of the cube, as signed permutation matrices.
const std::array<kernel::Mat3, 24>& cubic_rotations();

}  // namespace texture
