// Misorientations of cubic crystals beyond the plain disorientation angle (kernel/quaternion.h):
// the distance from the Σ3 twin relation, the twin of an orientation on each {111} plane, and the
// mean of orientations taken in one symmetric frame.
// Orientations are quaternions of g (sample -> crystal); a crystal symmetry s acts as s q.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "kernel/quaternion.h"

namespace mapgrains {

// The Σ3 relation: 60 degrees about [111] (equivalently 180 degrees about it, or 70.53 degrees
// about <110>, under the cube's symmetry).
kernel::Quaternion sigma3_rotation();

// Brandon's criterion for Σ3: 15 degrees / sqrt(3).
inline constexpr double kBrandonSigma3Deg = 8.660254037844386;

// The angle in degrees between the misorientation of p and q and the nearest of its Σ3
// equivalents: the smallest angle of p q^-1 (s1 R s2)^-1 over the cube's rotations s1, s2, R the
// Σ3 rotation. 0 for a perfect twin.
double sigma3_deviation_deg(const kernel::Quaternion& p, const kernel::Quaternion& q);

// The twin of orientation q on plane k (0..3, the planes of the twin-system table: (111),
// (1-1-1), (-11-1), (-1-11)): the crystal turned 180 degrees about that plane's normal in its own
// axes, m_k q with m_k = (0, h_k).
kernel::Quaternion twin_on_plane(const kernel::Quaternion& q, int plane);

// The plane k (0..3) on which parent's twin lies nearest to twin, and that disorientation angle.
struct TwinPlaneMatch {
  int plane = 0;
  double deviationDeg = 0.0;
};
TwinPlaneMatch nearest_twin_plane(const kernel::Quaternion& parent, const kernel::Quaternion& twin);

// The symmetric equivalent s q of q nearest to reference, with the sign that makes its dot
// product with reference not negative: q brought into reference's frame.
kernel::Quaternion in_frame_of(const kernel::Quaternion& q, const kernel::Quaternion& reference);

}  // namespace mapgrains
