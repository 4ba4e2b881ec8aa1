// Orientation matrix of an ideal orientation (d, n), and the grain rotation of an unrotated grain.
// Frames: sample axis 1 along d, axis 2 along d x n, axis 3 along n: a left-handed set, with
// det G = -1.
#pragma once

#include "kernel/types.h"

namespace kernel {

// G := the orientation matrix of (d, n), mapping crystal components to sample components.
// t = d x n is formed first; then d, n (in place, the caller's vectors) and t are normalised,
// and G is the full inverse of the matrix with columns d, t, n. For d perpendicular to n the
// rows of G are d, d x n, n. Nothing is checked: d parallel to n gives an all-NaN G.
// Historical name: sjgmatrix.
void orientation_matrix(Vec3& d, Vec3& n, Mat3& G);

// R := identity and y := R x (a copy of x). Same argument order as random_rotation and
// scattered_rotation. Historical name: rot_ori.
void identity_rotation(Mat3& R, Vec3& y, const Vec3& x);

}  // namespace kernel
