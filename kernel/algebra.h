// Vector and matrix algebra on Vec3 and Mat3: the lowest layer of the geometry.
// Sums are formed in the written order, first term first; the last bits matter downstream.
// The small routines are defined here, inline, so that the inner loops that call them per pole
// and per variant pay no call; inlining changes no operation (no contraction, no reordering).
#pragma once

#include <cmath>

#include "kernel/types.h"

namespace kernel {

// v := v / |v|, in place (a division per component, not a reciprocal product).
inline void norm(Vec3& v) {
  const double length = std::sqrt(v.v[0] * v.v[0] + v.v[1] * v.v[1] + v.v[2] * v.v[2]);
  v.v[0] = v.v[0] / length;
  v.v[1] = v.v[1] / length;
  v.v[2] = v.v[2] / length;
}

// a x b (right-handed).
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  Vec3 w;
  w.v[0] = a.v[1] * b.v[2] - a.v[2] * b.v[1];
  w.v[1] = a.v[2] * b.v[0] - a.v[0] * b.v[2];
  w.v[2] = a.v[0] * b.v[1] - a.v[1] * b.v[0];
  return w;
}

// a . b
inline double dot(const Vec3& a, const Vec3& b) {
  return a.v[0] * b.v[0] + a.v[1] * b.v[1] + a.v[2] * b.v[2];
}

// A x, written out row by row (a loop here stays a loop at -O2, with its sums through memory).
inline Vec3 matrix_vector(const Mat3& A, const Vec3& x) {
  const double x1 = x.v[0], x2 = x.v[1], x3 = x.v[2];
  Vec3 y;
  y.v[0] = A.a[0] * x1 + A.a[1] * x2 + A.a[2] * x3;
  y.v[1] = A.a[3] * x1 + A.a[4] * x2 + A.a[5] * x3;
  y.v[2] = A.a[6] * x1 + A.a[7] * x2 + A.a[8] * x3;
  return y;
}

// A B (A on the left).
inline Mat3 matrix_matrix(const Mat3& A, const Mat3& B) {
  Mat3 d;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      d.a[3 * i + j] =
          A.a[3 * i] * B.a[j] + A.a[3 * i + 1] * B.a[3 + j] + A.a[3 * i + 2] * B.a[6 + j];
    }
  }
  return d;
}

// A^-1 by the adjugate over the determinant, no pivoting, no transpose shortcut.
Mat3 inverse(const Mat3& A);
// P M P^-1, formed as (P M) then P^-1 then the product.
Mat3 similarity_matrix(const Mat3& P, const Mat3& M);

}  // namespace kernel
