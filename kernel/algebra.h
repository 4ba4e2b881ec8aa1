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

// w := a x b (right-handed).
inline void cross(const Vec3& a, const Vec3& b, Vec3& w) {
  w.v[0] = a.v[1] * b.v[2] - a.v[2] * b.v[1];
  w.v[1] = a.v[2] * b.v[0] - a.v[0] * b.v[2];
  w.v[2] = a.v[0] * b.v[1] - a.v[1] * b.v[0];
}

// s := a . b
inline void dot(const Vec3& a, const Vec3& b, double& s) {
  s = a.v[0] * b.v[0] + a.v[1] * b.v[1] + a.v[2] * b.v[2];
}

// y := A x
// Written out row by row (a loop here stays a loop at -O2, with its sums through memory).
inline void matrix_vector(const Mat3& A, const Vec3& x, Vec3& y) {
  const double x1 = x.v[0], x2 = x.v[1], x3 = x.v[2];
  const double y1 = A.a[0] * x1 + A.a[1] * x2 + A.a[2] * x3;
  const double y2 = A.a[3] * x1 + A.a[4] * x2 + A.a[5] * x3;
  const double y3 = A.a[6] * x1 + A.a[7] * x2 + A.a[8] * x3;
  y.v[0] = y1;
  y.v[1] = y2;
  y.v[2] = y3;
}

// D := A B (A on the left).
// Each element from the operands read first, so that D may be A or B.
inline void matrix_matrix(const Mat3& A, const Mat3& B, Mat3& D) {
  const Mat3 a = A, b = B;
  Mat3 d;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      d.a[3 * i + j] =
          a.a[3 * i] * b.a[j] + a.a[3 * i + 1] * b.a[3 + j] + a.a[3 * i + 2] * b.a[6 + j];
    }
  }
  D = d;
}

// B := A^-1 by the adjugate over the determinant, no pivoting, no transpose shortcut.
void inverse(const Mat3& A, Mat3& B);
// S := P M P^-1, formed as (P M) then P^-1 then the product.
void similarity_matrix(const Mat3& P, const Mat3& M, Mat3& S);

}  // namespace kernel
