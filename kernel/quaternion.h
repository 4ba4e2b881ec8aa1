// Unit quaternions of rotations, and the cubic crystal's 24 rotations and the orthorhombic
// sample's four, for measuring misorientations. The quaternion q = (w, x, y, z) of a rotation
// matrix R is the one with R = R(q), R(q) the usual active form
// (w^2 - |v|^2) I + 2 v v^T + 2 w [v]x, so that R(p) R(q) = R(p q); q and -q are the same
// rotation. An orientation g (sample -> crystal, kernel/bunge.h) is taken as such a matrix:
// a crystal symmetry S acts as S g (quaternion s q), a sample symmetry T as g T (q t).
#pragma once

#include <array>

#include "kernel/types.h"

namespace kernel {

struct Quaternion {
  double w = 1.0, x = 0.0, y = 0.0, z = 0.0;
};

// The quaternion of a proper rotation matrix (Shepperd's choice of the largest diagonal term,
// so no cancellation), with w >= 0.
Quaternion quaternion_of_matrix(const Mat3& r);
Mat3 matrix_of_quaternion(const Quaternion& q);

Quaternion product(const Quaternion& p, const Quaternion& q);
inline Quaternion conjugate(const Quaternion& q) {
  return {q.w, -q.x, -q.y, -q.z};
}
// The 4-vector dot product: the cosine of half the angle of the rotation p q^-1, up to sign.
inline double dot4(const Quaternion& p, const Quaternion& q) {
  return p.w * q.w + p.x * q.x + p.y * q.y + p.z * q.z;
}

// The 24 proper rotations of the cube: the identity, three 180-degree turns about <100>, six
// 90-degree turns about <100>, six 180-degree turns about <110>, eight 120-degree turns about
// <111>, in that order.
const std::array<Quaternion, 24>& cubic_rotations();
// The orthorhombic sample's rotations: the identity and the two-fold turns about RD, TD, ND.
const std::array<Quaternion, 4>& orthorhombic_sample_rotations();

// The largest |w| of s m over the 24 cubic rotations s: with a >= b >= c >= d the sorted
// absolute components of m, max(a, (a + b) / sqrt 2, (a + b + c + d) / 2). The cosine of half
// the smallest angle of the misorientation m under cubic symmetry.
double largest_cubic_cosine(const Quaternion& m);

// The disorientation angle in degrees between orientations p and q under the cubic crystal's
// symmetry (the smallest angle of s p q^-1 over s).
double cubic_disorientation_deg(const Quaternion& p, const Quaternion& q);

}  // namespace kernel
