// Vector and matrix algebra: the inverse and the similarity transform (the small routines are
// inline in the header). Operation order follows the written formulas exactly.
#include "kernel/algebra.h"

#include <cmath>

namespace kernel {

Mat3 inverse(const Mat3& A) {
  const double a11 = A.a[0], a12 = A.a[1], a13 = A.a[2];
  const double a21 = A.a[3], a22 = A.a[4], a23 = A.a[5];
  const double a31 = A.a[6], a32 = A.a[7], a33 = A.a[8];
  const double det = a11 * a22 * a33 + a12 * a23 * a31 + a13 * a21 * a32 - a11 * a23 * a32 -
                     a12 * a21 * a33 - a13 * a22 * a31;
  // The nine quotients two at a time: each lane is the same IEEE division as the scalar one.
  typedef double Pair __attribute__((vector_size(16)));
  const Pair dets = {det, det};
  const Pair b01 = Pair{a22 * a33 - a23 * a32, a13 * a32 - a12 * a33} / dets;
  const Pair b23 = Pair{a12 * a23 - a13 * a22, a23 * a31 - a21 * a33} / dets;
  const Pair b45 = Pair{a11 * a33 - a13 * a31, a13 * a21 - a11 * a23} / dets;
  const Pair b67 = Pair{a21 * a32 - a22 * a31, a12 * a31 - a11 * a32} / dets;
  Mat3 B;
  B.a[0] = b01[0];
  B.a[1] = b01[1];
  B.a[2] = b23[0];
  B.a[3] = b23[1];
  B.a[4] = b45[0];
  B.a[5] = b45[1];
  B.a[6] = b67[0];
  B.a[7] = b67[1];
  B.a[8] = (a11 * a22 - a12 * a21) / det;
  return B;
}

Mat3 similarity_matrix(const Mat3& P, const Mat3& M) {
  const Mat3 T = matrix_matrix(P, M);
  const Mat3 Q = inverse(P);
  return matrix_matrix(T, Q);
}

}  // namespace kernel
