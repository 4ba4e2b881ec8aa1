// g = Z(phi2) X(Phi) Z(phi1) written out:
//   [  c1 c2 - s1 s2 c    s1 c2 + c1 s2 c    s2 s ]
//   [ -c1 s2 - s1 c2 c   -s1 s2 + c1 c2 c    c2 s ]
//   [  s1 s              -c1 s               c    ]
#include "kernel/bunge.h"

#include <cmath>
#include <numbers>

#include "kernel/angles.h"

namespace kernel {
namespace {

// Into [0, 360): atan2 gives (-180, 180].
double full_turn(double degrees) {
  if (degrees < 0.0) degrees += 360.0;
  return degrees >= 360.0 ? degrees - 360.0 : degrees;
}

}  // namespace

BungeAngles bunge_angles(const Mat3& g) {
  // The entries of a rotation are at most 1: the plain root neither overflows nor loses digits.
  const double sinPhi = std::sqrt(g.at(1, 3) * g.at(1, 3) + g.at(2, 3) * g.at(2, 3));
  BungeAngles angles;
  angles.Phi = std::atan2(sinPhi, g.at(3, 3)) * kDegreesPerRadian;
  if (sinPhi > 1e-12) {
    angles.phi1 = full_turn(std::atan2(g.at(3, 1), -g.at(3, 2)) * kDegreesPerRadian);
    angles.phi2 = full_turn(std::atan2(g.at(1, 3), g.at(2, 3)) * kDegreesPerRadian);
  } else {
    // Phi = 0: g11 = cos(phi1 + phi2), g12 = sin(phi1 + phi2); Phi = 180: the same with
    // phi1 - phi2. With phi2 = 0 both read phi1 = atan2(g12, g11).
    angles.phi1 = full_turn(std::atan2(g.at(1, 2), g.at(1, 1)) * kDegreesPerRadian);
    angles.phi2 = 0.0;
  }
  return angles;
}

Mat3 bunge_matrix(const BungeAngles& angles) {
  const double p1 = angles.phi1 / kDegreesPerRadian, P = angles.Phi / kDegreesPerRadian,
               p2 = angles.phi2 / kDegreesPerRadian;
  const double c1 = std::cos(p1), s1 = std::sin(p1);
  const double c = std::cos(P), s = std::sin(P);
  const double c2 = std::cos(p2), s2 = std::sin(p2);
  return Mat3{{c1 * c2 - s1 * s2 * c, s1 * c2 + c1 * s2 * c, s2 * s,    //
               -c1 * s2 - s1 * c2 * c, -s1 * s2 + c1 * c2 * c, c2 * s,  //
               s1 * s, -c1 * s, c}};
}

}  // namespace kernel
