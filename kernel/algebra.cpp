// Vector and matrix algebra. Operation order follows the written formulas exactly.
#include "kernel/algebra.h"

#include <cmath>

namespace kernel {

void norm(Vec3& v) {
  const double length = std::sqrt(v.v[0] * v.v[0] + v.v[1] * v.v[1] + v.v[2] * v.v[2]);
  v.v[0] = v.v[0] / length;
  v.v[1] = v.v[1] / length;
  v.v[2] = v.v[2] / length;
}

void cross(const Vec3& a, const Vec3& b, Vec3& w) {
  w.v[0] = a.v[1] * b.v[2] - a.v[2] * b.v[1];
  w.v[1] = a.v[2] * b.v[0] - a.v[0] * b.v[2];
  w.v[2] = a.v[0] * b.v[1] - a.v[1] * b.v[0];
}

void dot(const Vec3& a, const Vec3& b, double& s) {
  s = a.v[0] * b.v[0] + a.v[1] * b.v[1] + a.v[2] * b.v[2];
}

void matrix_vector(const Mat3& A, const Vec3& x, Vec3& y) {
  for (int i = 0; i < 3; ++i) {
    y.v[i] = A.a[3 * i] * x.v[0] + A.a[3 * i + 1] * x.v[1] + A.a[3 * i + 2] * x.v[2];
  }
}

void matrix_matrix(const Mat3& A, const Mat3& B, Mat3& D) {
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      D.a[3 * i + j] =
          A.a[3 * i] * B.a[j] + A.a[3 * i + 1] * B.a[3 + j] + A.a[3 * i + 2] * B.a[6 + j];
    }
  }
}

void inverse(const Mat3& A, Mat3& B) {
  const double a11 = A.a[0], a12 = A.a[1], a13 = A.a[2];
  const double a21 = A.a[3], a22 = A.a[4], a23 = A.a[5];
  const double a31 = A.a[6], a32 = A.a[7], a33 = A.a[8];
  const double det = a11 * a22 * a33 + a12 * a23 * a31 + a13 * a21 * a32 - a11 * a23 * a32 -
                     a12 * a21 * a33 - a13 * a22 * a31;
  B.a[0] = (a22 * a33 - a23 * a32) / det;
  B.a[1] = (a13 * a32 - a12 * a33) / det;
  B.a[2] = (a12 * a23 - a13 * a22) / det;
  B.a[3] = (a23 * a31 - a21 * a33) / det;
  B.a[4] = (a11 * a33 - a13 * a31) / det;
  B.a[5] = (a13 * a21 - a11 * a23) / det;
  B.a[6] = (a21 * a32 - a22 * a31) / det;
  B.a[7] = (a12 * a31 - a11 * a32) / det;
  B.a[8] = (a11 * a22 - a12 * a21) / det;
}

void similarity_matrix(const Mat3& P, const Mat3& M, Mat3& S) {
  Mat3 T;
  matrix_matrix(P, M, T);
  Mat3 Q;
  inverse(P, Q);
  matrix_matrix(T, Q, S);
}

}  // namespace kernel
