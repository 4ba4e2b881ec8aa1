// Vector and matrix algebra on Vec3 and Mat3: the lowest layer of the geometry.
// Sums are formed in the written order, first term first; the last bits matter downstream.
#pragma once

#include "kernel/types.h"

namespace kernel {

// v := v / |v|, in place (a division per component, not a reciprocal product).
void norm(Vec3& v);
// w := a x b (right-handed).
void cross(const Vec3& a, const Vec3& b, Vec3& w);
// s := a . b
void dot(const Vec3& a, const Vec3& b, double& s);
// y := A x
void matrix_vector(const Mat3& A, const Vec3& x, Vec3& y);
// D := A B (A on the left).
void matrix_matrix(const Mat3& A, const Mat3& B, Mat3& D);
// B := A^-1 by the adjugate over the determinant, no pivoting, no transpose shortcut.
void inverse(const Mat3& A, Mat3& B);
// S := P M P^-1, formed as (P M) then P^-1 then the product.
void similarity_matrix(const Mat3& P, const Mat3& M, Mat3& S);

}  // namespace kernel
