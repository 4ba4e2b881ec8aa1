// Σ3 deviations and symmetric frames. The smallest angle over both sides' symmetries is taken
// as the smallest over the right side's 24 rotations of the left side's best
// (largest_cubic_cosine), as conjugating by a symmetry keeps a rotation's angle.
#include "mapgrains/misorientation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/algebra.h"
#include "kernel/angles.h"
#include "twinning/twin_constants.h"

namespace mapgrains {
namespace {

double angle_deg_of_cosine(double halfCosine) {
  return 2.0 * std::acos(std::min(halfCosine, 1.0)) * kernel::kDegreesPerRadian;
}

// (R s)^-1 for each cube rotation s: p q^-1 times these covers every s2^-1 R^-1.
const std::array<kernel::Quaternion, 24>& sigma3_inverses() {
  static const std::array<kernel::Quaternion, 24> inverses = [] {
    std::array<kernel::Quaternion, 24> t;
    const auto& cube = kernel::cubic_rotations();
    for (int k = 0; k < 24; ++k)
      t[k] = kernel::conjugate(kernel::product(sigma3_rotation(), cube[k]));
    return t;
  }();
  return inverses;
}

}  // namespace

kernel::Quaternion sigma3_rotation() {
  const double c = std::sqrt(3.0) / 2.0;  // cos 30
  const double s = 0.5 / std::sqrt(3.0);  // sin 30 / sqrt 3
  return {c, s, s, s};
}

double sigma3_deviation_deg(const kernel::Quaternion& p, const kernel::Quaternion& q) {
  const kernel::Quaternion m = kernel::product(p, kernel::conjugate(q));
  double best = 0.0;
  for (const kernel::Quaternion& t : sigma3_inverses()) {
    best = std::max(best, kernel::largest_cubic_cosine(kernel::product(m, t)));
  }
  return angle_deg_of_cosine(best);
}

kernel::Quaternion twin_on_plane(const kernel::Quaternion& q, int plane) {
  const kernel::Vec3& h = twinning::twin_constants().systems[static_cast<std::size_t>(3 * plane)].h;
  return kernel::product(kernel::Quaternion{0.0, h.v[0], h.v[1], h.v[2]}, q);
}

TwinPlaneMatch nearest_twin_plane(const kernel::Quaternion& parent,
                                  const kernel::Quaternion& twin) {
  TwinPlaneMatch best{0, 360.0};
  for (int plane = 0; plane < 4; ++plane) {
    const double angle = kernel::cubic_disorientation_deg(twin, twin_on_plane(parent, plane));
    if (angle < best.deviationDeg) best = {plane, angle};
  }
  return best;
}

kernel::Quaternion in_frame_of(const kernel::Quaternion& q, const kernel::Quaternion& reference) {
  const auto& cube = kernel::cubic_rotations();
  kernel::Quaternion best = q;
  double bestDot = -1.0;
  for (const kernel::Quaternion& s : cube) {
    const kernel::Quaternion candidate = kernel::product(s, q);
    const double d = std::fabs(kernel::dot4(candidate, reference));
    if (d > bestDot) {
      bestDot = d;
      best = candidate;
    }
  }
  if (kernel::dot4(best, reference) < 0.0) best = {-best.w, -best.x, -best.y, -best.z};
  return best;
}

}  // namespace mapgrains
